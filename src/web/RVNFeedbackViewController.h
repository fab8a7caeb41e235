#pragma once

#include <memory>
#include <string>

#include "app/RVNTrackedViewController.h"
#include "platform/screen/Button.h"
#include "platform/screen/GestureRecognizer.h"
#include "platform/screen/Label.h"
#include "platform/screen/ScrollView.h"
#include "platform/screen/TextView.h"
#include "platform/screen/TextViewDelegate.h"

// Lets the logged-in user write to the carrier: greets them by first name, sends the text with
// a block of device information through the feedback client, and thanks or apologises in an
// alert, after which the screen pops. Without a usable login it closes itself and logs out.
// Opened from the profile ("feedbackPush"). Main thread only.
class RVNFeedbackViewController : public RVNTrackedViewController,
                                  public platform::TextViewDelegate,
                                  public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* headerKey = "FEEDBACK_HEADER_TEXT";
    static constexpr const char* placeholderKey = "FEEDBACK_PLACEHOLDER_TEXT";
    static constexpr const char* sendButtonKey = "SEND_FEEDBACK_BUTTON_TEXT";
    static constexpr const char* greetingKey = "FEEDBACK_GREETING_TEXT";
    static constexpr const char* submittedTitleKey = "FEEDBACK_SUBMITTED_TITLE_TEXT";
    static constexpr const char* errorTitleKey = "FEEDBACKVIEW_FEEDBACK_ERROR_ALERT_TITLE";
    static constexpr const char* errorMessageKey = "WELCOME_ALERT_NO_INTERNET_TEXT";
    static constexpr const char* alertButtonTitle = "Ok";
    static constexpr const char* buttonImageName = "standard-iPhone";
    static constexpr const char* buttonActiveImageName = "standard-iPhone-active";
    // The names the console and the tests find the views by.
    static constexpr const char* textViewName = "feedbackText";
    static constexpr const char* buttonName = "feedbackButton";

    std::string className() const override { return "RVNFeedbackViewController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void feedbackButtonTapped();
    void blankOutPlaceholderText();

    // ---- The text view's delegate.
    bool textViewShouldChangeTextInRange(platform::TextView& textView, platform::TextRange range,
                                         const std::string& replacement) override;
    void textViewDidChangeSelection(platform::TextView& textView) override;

    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& feedbackButton() const { return feedbackButton_; }
    bool hasRemovedPlaceholderText() const { return hasRemovedPlaceholderText_; }

private:
    double layOutColumn(double screenWidth);
    std::weak_ptr<RVNFeedbackViewController> weakSelf();
    void updateUserThenGreet();
    void closeAndLogOut();
    void refreshGreeting();
    void styleTextView();
    void styleButton();
    void showAlertThenPop(const std::string& title, const std::string& message);

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Button> feedbackButton_;
    bool hasRemovedPlaceholderText_ = false;
};
