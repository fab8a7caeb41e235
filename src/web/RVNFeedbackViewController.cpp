/*
 * Shows a greeting, a text box and a send button, and submits the text together with device facts
 * for the logged-in user. The views are built first and then filled and styled, because the later
 * steps use the members and frames set by loadView. Opening the screen also checks the login:
 * without a stored token it closes and logs out, otherwise the tokens are validated while the
 * greeting already shows. A submission ends, on success and on failure, in an alert whose button
 * pops the screen. Callbacks hold the screen weakly, so a late answer finds either a live screen
 * or nothing.
 */
#include "web/RVNFeedbackViewController.h"

#include <algorithm>

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppConfig.h"
#include "app/LocalizedText.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/RefreshTokenValidity.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/StringFormat.h"
#include "platform/screen/AlertAction.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "services/RVNLoggedInUser.h"
#include "services/RVNRavnorAPIClient.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/FeedbackDeviceInformation.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

constexpr const char* greetingWithNameFormat = "%@ %@!";
constexpr double margin = 20;
constexpr double labelHeight = 30;
constexpr double greetingFontSize = 22;
constexpr double textViewHeight = 180;
constexpr double buttonHeight = 48;
constexpr double maximumColumnWidth = 560;
constexpr platform::EdgeInsets textInset{10, 10, 10, 10};
constexpr platform::EdgeInsets buttonCapInsets{0, 1, 0, 1};
const platform::Color textBorderColor = platform::Color::fromRGB255(191, 192, 196);
const platform::Color sisterBrandButtonColor = platform::Color::fromRGB255(123, 193, 68);

// Gives loadView a size before any layout has run. Without a main screen it falls back to 320 by
// 480, and viewDidLayoutSubviews later replaces the frames with ones taken from the real bounds.
platform::Size screenSize() {
    const platform::Screen* screen = platform::Environment::current().mainScreen();
    if (!screen) return {320, 480};
    return {screen->bounds().width, screen->bounds().height};
}

platform::Image stretched(const char* name) {
    platform::Image image = platform::Image::named(name);
    image.capInsets = buttonCapInsets;
    return image;
}

}  // namespace

// shared_from_this yields a base class pointer, hence the cast. The screen must already be owned
// by a shared_ptr, so this cannot be used in a constructor.
std::weak_ptr<RVNFeedbackViewController> RVNFeedbackViewController::weakSelf() {
    return std::static_pointer_cast<RVNFeedbackViewController>(shared_from_this());
}

void RVNFeedbackViewController::loadView() {
    const platform::Size size = screenSize();
    auto root = std::make_shared<platform::View>(platform::Rect{{0, 0}, size});
    root->setBackgroundColor(platform::Color::white());
    scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{{0, 0}, size});
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFontSize(greetingFontSize);
    textView_ = std::make_shared<platform::TextView>();
    textView_->setAccessibilityIdentifier(textViewName);
    feedbackButton_ = std::make_shared<platform::Button>();
    // Sets the three frames and gives the button's top for the content height below: the text
    // starts at 20 + 30 + 10 = 60, the button at 60 + 180 + 20 = 260, and the content ends at 260
    // + 48 + 20 = 328.
    const double buttonTop = layOutColumn(size.width);
    feedbackButton_->setAccessibilityIdentifier(buttonName);
    auto weak = weakSelf();
    // The screen owns the button, so a strong capture here would form a cycle and neither would be
    // freed.
    feedbackButton_->addAction([weak](platform::Button&) {
        if (auto screen = weak.lock()) screen->feedbackButtonTapped();
    });
    scrollView_->addSubview(titleLabel_);
    scrollView_->addSubview(textView_);
    scrollView_->addSubview(feedbackButton_);
    scrollView_->setContentSize({size.width, buttonTop + buttonHeight + margin});
    root->addSubview(scrollView_);
    setView(root);
}

void RVNFeedbackViewController::viewDidLoad() {
    RVNTrackedViewController::viewDidLoad();
    rvn_setAnalyticsScreenNameWithKey(AnalyticsKeys::feedbackScreen);
    RVN_DLOG("RVNFeedbackViewController viewDidLoad");
    if (auto navigation = navigationController()) {
        navigation->interactivePopGestureRecognizer().setEnabled(true);
        navigation->interactivePopGestureRecognizer().setDelegate(weakSelf());
    }
    navigationItem().setTitle(localizedString(headerKey));
    textView_->setDelegate(weakSelf());
    textView_->setText(localizedString(placeholderKey));
    textView_->setEditable(true);
    feedbackButton_->setTitle(localizedString(sendButtonKey));
    // Without a token there is no user to greet or to send for, so the rest of the setup is
    // skipped.
    if (!RVNOAuthTokenStore::oAuthToken()) {
        closeAndLogOut();
        return;
    }
    updateUserThenGreet();
    rvn_setBackButtonForViewPushedFromModalViewController(*this);
    // The cursor goes to the start of the placeholder without clearing it.
    hasRemovedPlaceholderText_ = true;
    // A selection change reaches textViewDidChangeSelection, which empties the text unless the
    // flag is set. Raising the flag around this call protects the placeholder, and lowering it
    // afterwards lets the next edit or cursor move clear it.
    textView_->setSelectedRange({0, 0});
    hasRemovedPlaceholderText_ = false;
    // Shows the name already known at once; a successful user update calls this again with the
    // fresh one.
    refreshGreeting();
    textView_->becomeFirstResponder();
    styleTextView();
    styleButton();
}

// The content starts below the navigation bar.
void RVNFeedbackViewController::viewDidLayoutSubviews() {
    RVNTrackedViewController::viewDidLayoutSubviews();
    const double top = topLayoutGuideLength();
    const platform::Rect bounds = view()->bounds();
    // The height is clamped at zero, so bounds shorter than the top guide do not give a negative
    // size.
    scrollView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
    // The returned button top can be ignored here: it depends on fixed heights and margins, not on
    // the width.
    layOutColumn(bounds.width());
}

// One column, in the middle of a wide screen; answers the button's top.
double RVNFeedbackViewController::layOutColumn(double screenWidth) {
    // A screen 320 wide gives min(280, 560) = 280 with left edge 20; one 1024 wide gives min(984,
    // 560) = 560 with left edge 232.
    const double width = std::min(screenWidth - 2 * margin, maximumColumnWidth);
    const double left = (screenWidth - width) / 2;
    titleLabel_->setFrame({left, margin, width, labelHeight});
    const double textTop = margin + labelHeight + margin / 2;
    textView_->setFrame({left, textTop, width, textViewHeight});
    const double buttonTop = textTop + textViewHeight + margin;
    feedbackButton_->setFrame({left, buttonTop, width, buttonHeight});
    return buttonTop;
}

// A failure without a request, or one that shows the refresh token unusable, ends the login;
// any other failure leaves the greeting as it is.
void RVNFeedbackViewController::updateUserThenGreet() {
    auto weak = weakSelf();
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [weak](const std::string& header) {
            // The user is updated even if the screen has gone meanwhile; only the redraw needs the
            // screen.
            RVNLoggedInUser::sharedUser().updateUserFromServerWithAuthorizationHeader(header, [weak] {
                if (auto screen = weak.lock()) screen->refreshGreeting();
            });
        },
        [weak](const RVNAuthFailure& failure) {
            // The request is tested first, so the token check is reached only when there is one to
            // examine.
            if (failure.request && isDataRefreshTokenValid(failure.request)) return;
            if (auto screen = weak.lock()) screen->closeAndLogOut();
        });
}

// A pushed screen that nothing presents has nothing to dismiss: it is popped, and the log-out
// follows at once instead of never.
void RVNFeedbackViewController::closeAndLogOut() {
    // The sending step may have put the loader in the navigation controller's view, where it would
    // outlast this screen.
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    // A true result means the dismissal will post the notification when it completes, so returning
    // here keeps it from being posted twice.
    if (dismissViewControllerAnimated(true, [] { RVNOAuthToken::postInvalidRefreshTokenNotification(); })) return;
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    RVNOAuthToken::postInvalidRefreshTokenNotification();
}

void RVNFeedbackViewController::refreshGreeting() {
    const auto& firstName = RVNLoggedInUser::sharedUser().firstName;
    const std::string greeting = localizedString(greetingKey);
    // If the greeting is "Hello" and the first name "Ann", the label reads "Hello Ann!"; without a
    // name it is the bare greeting, with no exclamation mark.
    titleLabel_->setText(firstName ? platform::stringWithFormat(greetingWithNameFormat, {greeting, *firstName})
                                   : greeting);
}

void RVNFeedbackViewController::styleTextView() {
    textView_->setTextContainerInset(textInset);
    textView_->setBorderWidth(1);
    textView_->setBorderColor(textBorderColor);
}

// A capsule; its title in whichever of black and white reads on the face.
void RVNFeedbackViewController::styleButton() {
    // Half the height gives round ends: 48 becomes a radius of 24. The height is the same in every
    // layout pass, so the radius stays right when the width changes.
    feedbackButton_->setCornerRadius(feedbackButton_->frame().height() / 2);
    feedbackButton_->setClipsToBounds(true);
    if (AppConfig::currentConfig().isVeskoApp()) {
        feedbackButton_->setBackgroundColor(sisterBrandButtonColor);
        feedbackButton_->setTitleColor(sisterBrandButtonColor.readableTextColor());
        // Leaving here keeps the background images off the plain brand colour.
        return;
    }
    feedbackButton_->setTitleColor(platform::Color::white());
    feedbackButton_->setBackgroundImage(stretched(buttonImageName), platform::Button::State::normal);
    feedbackButton_->setBackgroundImage(stretched(buttonActiveImageName), platform::Button::State::selected);
}

// ---- The placeholder.

void RVNFeedbackViewController::blankOutPlaceholderText() {
    textView_->setText("");
    // Once set, the flag stops later edits and cursor moves from erasing what the user has typed.
    hasRemovedPlaceholderText_ = true;
}

bool RVNFeedbackViewController::textViewShouldChangeTextInRange(platform::TextView&, platform::TextRange,
                                                                const std::string&) {
    // Runs before the edit is applied, so the first typed character lands in an empty box instead
    // of beside the placeholder.
    if (!hasRemovedPlaceholderText_) blankOutPlaceholderText();
    return true;
}

void RVNFeedbackViewController::textViewDidChangeSelection(platform::TextView&) {
    // Merely moving the cursor counts as a start too, so the placeholder goes before anything is
    // typed.
    if (!hasRemovedPlaceholderText_) blankOutPlaceholderText();
}

// ---- Sending; the text is sent as it stands, placeholder or empty.

void RVNFeedbackViewController::feedbackButtonTapped() {
    auto navigation = navigationController();
    // The navigation controller's view is preferred as the loader's place; a screen outside a
    // stack uses its own.
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(navigation ? navigation->view() : view(), 0, true);
    const std::string text =
        FeedbackDeviceInformation::submittedText(textView_->text(), FeedbackDeviceInformation::currentFacts());
    auto weak = weakSelf();
    RVNRavnorAPIClient::sharedClient().startSubmittingTextForLoggedInUser(
        text,
        [weak] {
            // Tracking and stopping the loader do not depend on the screen, so they happen even
            // when the user has left before the answer comes. Only the alert needs it.
            rvn_trackMenuEventWithActionKey(AnalyticsKeys::feedbackSubmitted, "");
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
            if (auto screen = weak.lock()) screen->showAlertThenPop(localizedString(submittedTitleKey), "");
        },
        [weak] {
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
            if (auto screen = weak.lock()) {
                screen->showAlertThenPop(localizedString(errorTitleKey), localizedString(errorMessageKey));
            }
        });
}

void RVNFeedbackViewController::showAlertThenPop(const std::string& title, const std::string& message) {
    auto alert = platform::AlertController::alertControllerWithTitle(title, message,
                                                                     platform::AlertController::Style::alert);
    auto weak = weakSelf();
    alert->addAction(platform::AlertAction::actionWithTitle(alertButtonTitle, platform::AlertAction::Style::defaultStyle,
                                                            [weak](platform::AlertAction&) {
                                                                auto screen = weak.lock();
                                                                // A screen that has gone, or one that is no longer
                                                                // in a stack, leaves this null and the tap then only
                                                                // closes the alert.
                                                                auto navigation = screen ? screen->navigationController() : nullptr;
                                                                if (navigation) navigation->popViewControllerAnimated(true);
                                                            }));
    presentViewController(std::move(alert), true);
}
