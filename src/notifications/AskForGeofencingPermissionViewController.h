#pragma once

#include <memory>

#include "app/GeofencingPermissionScreen.h"
#include "app/RVNTrackedViewController.h"

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform

class ConcentricCircleView;
class ResizingCircleView;

// Explains the pickup-point reminders before the application asks for location access at all
// times, with pulsing circles around a parcel; the two buttons call the hooks the presenter
// set. Appearing stores "hasShownGeofencingAskForPermissionScreen", so that it shows once.
class AskForGeofencingPermissionViewController final : public RVNTrackedViewController,
                                                       public GeofencingPermissionScreen {
public:
    static constexpr const char* storyboardName = "AskForGeofencingPermissionViewControllerStoryboard";
    static constexpr const char* sceneIdentifier = "AskForGeofencingPermissionViewController";
    static constexpr const char* packageImageName = "geofencing_package";

    std::string className() const override { return "AskForGeofencingPermissionViewController"; }

    // Registers the layout in the current screen environment.
    static void registerStoryboard();
    // The screen inside the navigation stack of its layout's initial scene.
    static std::shared_ptr<AskForGeofencingPermissionViewController> instantiateFromStoryboard();

    const std::shared_ptr<ConcentricCircleView>& concentricCircleView() const { return concentricCircleView_; }
    const std::shared_ptr<platform::View>& circleView() const { return circleView_; }
    const std::shared_ptr<ResizingCircleView>& radiusCircleView() const { return radiusCircleView_; }
    const std::shared_ptr<platform::ImageView>& packageImageView() const { return packageImageView_; }
    std::shared_ptr<platform::Button> acceptButton() const { return acceptButton_; }
    std::shared_ptr<platform::Button> declineButton() const { return declineButton_; }

    platform::ViewController& permissionViewController() override { return *this; }
    void setDidAllowClosure(Closure closure) override { didAllowClosure_ = std::move(closure); }
    void setDidNotAllowClosure(Closure closure) override { didNotAllowClosure_ = std::move(closure); }

    void didTapAllow();
    void didTapNotAllow();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void layOutContent(double top, double width);

    std::shared_ptr<ConcentricCircleView> concentricCircleView_;
    std::shared_ptr<platform::View> circleView_;
    std::shared_ptr<ResizingCircleView> radiusCircleView_;
    std::shared_ptr<platform::ImageView> packageImageView_;
    std::shared_ptr<platform::Button> acceptButton_;
    std::shared_ptr<platform::Button> declineButton_;
    std::shared_ptr<platform::Label> headingLabel_;
    std::shared_ptr<platform::Label> textLabel_;
    Closure didAllowClosure_;
    Closure didNotAllowClosure_;
};
