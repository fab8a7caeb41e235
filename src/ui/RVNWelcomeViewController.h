/*
 * Declares the welcome screen's controller, which is at the same time the delegate of its scroll
 * view and of its offline alert. loadView must run before viewDidLoad, which looks up the views it
 * made. The view members are weak, because the view tree owns the views; the accessors lock them,
 * and the code that uses them checks for null. Text keys, image names and distances are public
 * constants shared with the implementation.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/screen/AlertViewDelegate.h"
#include "platform/screen/ScrollViewDelegate.h"
#include "platform/screen/ViewController.h"
#include "ui/RVNWelcomePictureSet.h"

namespace platform {
// Declarations are enough here, since the header only holds pointers and references to these
// types.
class Button;
class ImageView;
class LayoutConstraint;
class ScrollView;
class View;
}  // namespace platform

class RVNWelcomePageControl;

// The first-start welcome: paged pictures for the brand, device and orientation, a page
// indicator, and the log-in and register buttons. While the pages behind it failed to load
// (offline), both buttons offer to try again instead.
class RVNWelcomeViewController : public platform::ViewController,
                                 public platform::ScrollViewDelegate,
                                 public platform::AlertViewDelegate {
public:
    static constexpr const char* registerTextKey = "REGISTER_TEXT";
    static constexpr const char* loginTextKey = "LOGIN_TEXT";
    static constexpr const char* alertTitleKey = "WELCOME_ALERT_NO_INTERNET_TITLE";
    static constexpr const char* alertTextKey = "WELCOME_ALERT_NO_INTERNET_TEXT";
    static constexpr const char* alertOkKey = "WELCOME_ALERT_NO_INTERNET_OK_BUTTON_TEXT";
    static constexpr const char* alertTryAgainKey = "WELCOME_ALERT_NO_INTERNET_TRY_AGAIN_BUTTON_TEXT";
    static constexpr const char* registerButtonImage = "standard-iPhone";
    static constexpr const char* registerButtonActiveImage = "standard-iPhone-active";
    // Must match the place of the try-again title in showNoInternetAlert, after OK at 0.
    static constexpr int tryAgainButtonIndex = 1;
    // Points between the button strip and the bottom edge; 0 in landscape puts the strip on the
    // edge.
    static constexpr double portraitButtonAreaBottom = 40;
    static constexpr double landscapeButtonAreaBottom = 0;

    std::string className() const override { return "RVNWelcomeViewController"; }

    // The layout's views; none before the view is loaded.
    std::shared_ptr<platform::ScrollView> scrollView() const { return scrollView_.lock(); }
    std::shared_ptr<platform::Button> registerButton() const { return registerButton_.lock(); }
    std::shared_ptr<platform::Button> loginButton() const { return loginButton_.lock(); }
    std::shared_ptr<RVNWelcomePageControl> pageControl() const { return pageControl_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> buttonViewBottomConstraint() const {
        return buttonViewBottomConstraint_.lock();
    }
    const std::vector<std::shared_ptr<platform::ImageView>>& showingImages() const { return showingImages_; }
    bool isAppOffline() const { return isAppOffline_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation, double duration) override;

    void loginButtonTapped();
    void registerButtonTapped();

    // Called while the pages move; keeps the page control in step with the offset.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void alertViewWillDismissWithButtonIndex(platform::AlertView& alertView, int buttonIndex) override;

    // The picture set for this device, brand and orientation.
    static RVNWelcomePictureSet pictureSetForOrientation(platform::InterfaceOrientation orientation);

private:
    // Needs both buttons and does nothing if either is missing.
    void styleButtons();
    static void styleAsPill(platform::Button& registration, platform::Button& login);
    // Replaces the pictures, so it can run again for another orientation; does nothing before the
    // view is loaded.
    void layOutPictures(platform::InterfaceOrientation orientation);
    void showNoInternetAlert();
    platform::InterfaceOrientation statusBarOrientation() const;

    std::weak_ptr<platform::ScrollView> scrollView_;
    std::weak_ptr<platform::Button> registerButton_;
    std::weak_ptr<platform::Button> loginButton_;
    std::weak_ptr<RVNWelcomePageControl> pageControl_;
    std::weak_ptr<platform::LayoutConstraint> buttonViewBottomConstraint_;
    std::vector<std::shared_ptr<platform::ImageView>> showingImages_;
    // Set by the offline notification; cleared by viewDidLoad and by the alert's try-again button.
    bool isAppOffline_ = false;
    platform::NotificationCenter::Subscription offlineObservation_;
};
