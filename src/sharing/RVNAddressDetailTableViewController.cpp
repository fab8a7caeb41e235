/*
 * Builds the screen that sends one share and carries a tap on the button, or the keyboard's send
 * key, through to a result alert. The views are made in loadView, get their texts and colours in
 * viewDidLoad and are placed by viewDidLayoutSubviews. The recipient variant decides both the
 * heading and the lists handed to the sharer. Each reply comes back through a weak pointer to the
 * screen and leads to an alert whose "Ok" closes the share stack. Recipient and share type must be
 * set before the view loads, because the heading is computed once.
 */
#include "sharing/RVNAddressDetailTableViewController.h"

#include <algorithm>

#include "app/AnalyticsEvents.h"
#include "app/AppConfig.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/Screen.h"
#include "platform/StringFormat.h"
#include "platform/screen/NavigationController.h"
#include "services/RVNSharedErrorLogger.h"
#include "sharing/RVNShareAlerts.h"
#include "sharing/RVNShareTitle.h"
#include "sharing/SharingTextClassification.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

// These measures are added up from the top in viewDidLayoutSubviews, so changing one moves
// everything below it. The margin stands at the sides, above the heading and above the table; the
// spacing separates the heading, field and button.
constexpr double margin = 20;
constexpr double headingHeight = 66;
constexpr double fieldHeight = 44;
constexpr double buttonHeight = 44;
constexpr double spacing = 12;
constexpr double buttonCornerRadius = 8;

platform::Color textGrey() { return platform::Color::fromRGB255(77, 79, 83); }
platform::Color veskoGreen() { return platform::Color::fromRGB255(123, 193, 68); }


}  // namespace

// shared_from_this needs the screen to be owned by a shared_ptr already, so this can't be called
// from a constructor. The cast is needed because the base class hands out a pointer to its own
// type.
RVNAddressDetailTableViewController::Weak RVNAddressDetailTableViewController::weakSelf() {
    return std::static_pointer_cast<RVNAddressDetailTableViewController>(shared_from_this());
}

// The heading, the name field and the share button stand above the table, in one view.
void RVNAddressDetailTableViewController::loadView() {
    TableViewController::loadView();
    // The base class's view must be taken before setView below puts the container in its place;
    // after that, view() no longer gives the table.
    table_ = view();
    table_->setBackgroundColor(platform::Color::white());
    const auto* screen = platform::Environment::current().mainScreen();
    // Without a main screen the container starts at 320 by 568. This is only a starting size, as
    // layout reads the view's actual bounds.
    const platform::Screen::Size size = screen ? screen->bounds() : platform::Screen::Size{320, 568};
    auto container = std::make_shared<platform::View>(platform::Rect{0, 0, size.width, size.height});
    container->setBackgroundColor(platform::Color::white());
    headerLabel_ = std::make_shared<platform::Label>();
    headerLabel_->setNumberOfLines(0);
    textField_ = std::make_shared<RVNTextField>();
    textField_->setReturnKeyType(platform::TextField::ReturnKeyType::send);
    textField_->setAccessibilityIdentifier("textField");
    shareToButton_ = std::make_shared<platform::Button>();
    shareToButton_->setAccessibilityIdentifier("shareToButton");
    // The screen owns the button and the button owns this action, so a strong pointer here would
    // form a cycle and keep the screen alive for good.
    shareToButton_->addAction([weak = weakSelf()](platform::Button&) {
        if (auto screen = weak.lock()) screen->shareToButtonTapped();
    });
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{headerLabel_, textField_, shareToButton_, table_}) {
        container->addSubview(part);
    }
    // The container must be the view before the first layout, which measures view()->bounds().
    setView(std::move(container));
    viewDidLayoutSubviews();
}

// From the top bars down: the heading, the field, the button, then the table to the bottom.
void RVNAddressDetailTableViewController::viewDidLayoutSubviews() {
    // With a top guide of 64 and a view of 320 by 568, the parts are 280 wide; the heading starts
    // at 84, the field at 84 + 66 + 12 = 162, the button at 218 and the table at 282, leaving it
    // 286 high.
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width() - 2 * margin;
    double y = topLayoutGuideLength() + margin;
    headerLabel_->setFrame({margin, y, width, headingHeight});
    y += headingHeight + spacing;
    textField_->setFrame({margin, y, width, fieldHeight});
    y += fieldHeight + spacing;
    shareToButton_->setFrame({margin, y, width, buttonHeight});
    y += buttonHeight + margin;
    // On a view shorter than the parts above, the remaining height would be negative; the table
    // then gets height 0.
    table_->setFrame({0, y, bounds.width(), std::max(0.0, bounds.height() - y)});
}

void RVNAddressDetailTableViewController::viewDidLoad() {
    rvn_setBackButtonForViewPushedFromModalViewController(*this);
    setTitle(RVNShareTitle::localized(titleKey));
    shareToButton_->setTitle(RVNShareTitle::localized(shareButtonKey));
    textField_->setPlaceholder(RVNShareTitle::localized(placeholderKey));
    textField_->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(weakSelf()));
    rvn_trackScreenWithKey(screenKey);
    if (auto stack = navigationController()) {
        stack->interactivePopGestureRecognizer().setEnabled(true);
        stack->interactivePopGestureRecognizer().setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(weakSelf()));
    }
    shareToButton_->setTitleColor(platform::Color::white());
    shareToButton_->setCornerRadius(buttonCornerRadius);
    // Wrapping the first colour in an optional gives both branches of the conditional one type.
    shareToButton_->setBackgroundColor(AppConfig::currentConfig().isVeskoApp() ? std::optional(veskoGreen())
                                                                                : AppConfig::currentConfig().tintColor());
    textField_->setBorder(1, textGrey());
    textField_->becomeFirstResponder();
    // The heading is set only here, so a recipient or share type set later changes what is sent or
    // stored but not the text shown.
    headerLabel_->setText(heading());
    headerLabel_->setTextColor(textGrey());
    headerLabel_->setLineSpacing(headingLineSpacing);
    textField_->setHorizontalPadding(textFieldPadding);
    view()->layoutIfNeeded();
}

// Tests the variant's alternatives one after another; once the string and the contact are ruled
// out, the last std::get can't throw. A contact must not be null, since it is dereferenced
// unchecked.
std::string RVNAddressDetailTableViewController::heading() const {
    if (!shareToObject_) return {};
    if (const auto* typed = std::get_if<std::string>(&*shareToObject_)) {
        return platform::stringWithFormat(RVNShareTitle::localized(typedValueHeadingKey), {*typed});
    }
    if (const auto* person = std::get_if<RVNPersonRecord>(&*shareToObject_)) {
        // The key is missing when the share type is none of the enum's values, and the heading is
        // then empty. Type 3 with no e-mail values gives the SMS key, type 2 the has-app key.
        const auto key = RVNShareTitle::keyForContact(shareType_, **person);
        return key ? RVNShareTitle::titleWithKey(*key, (*person)->displayName) : std::string();
    }
    // For a single value the share type is ignored; the value alone picks e-mail or SMS.
    const auto& info = std::get<RVNExpandedContactInfo>(*shareToObject_);
    return RVNShareTitle::titleWithKey(RVNShareTitle::keyForContactValue(info.contactValue), info.person->displayName);
}

void RVNAddressDetailTableViewController::viewWillAppear(bool animated) {
    TableViewController::viewWillAppear(animated);
    // The frames depend on the top guide's length, so they are worked out again at each
    // appearance.
    viewDidLayoutSubviews();
    tableView().reloadData();
}

bool RVNAddressDetailTableViewController::textFieldShouldReturn(platform::TextField&) {
    shareToButtonTapped();
    return true;
}

// Does nothing without a live sharer or a recipient. A typed value and a single contact value both
// go through sendToValue, while a whole contact is sent here with all its values.
void RVNAddressDetailTableViewController::shareToButtonTapped() {
    auto sharer = consignmentSharer();
    if (!sharer || !shareToObject_) return;
    if (const auto* typed = std::get_if<std::string>(&*shareToObject_)) return sendToValue(*typed);
    if (const auto* info = std::get_if<RVNExpandedContactInfo>(&*shareToObject_)) return sendToValue(info->contactValue);
    const auto& person = std::get<RVNPersonRecord>(*shareToObject_);
    if (auto stack = navigationController()) RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(stack->view(), 0, true);
    auto weak = weakSelf();
    // The name is copied because the callbacks may run after the recipient has been replaced or
    // the screen is gone.
    const std::string name = person->displayName;
    // Both of the contact's lists are passed, so an empty one arrives as a present, empty list,
    // unlike the nullopt that sendToValue passes for the unused channel.
    sharer->shareToEmails(
        person->emails, person->phones, textField_->text(),
        [weak, name](bool ok) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->sendFinished(ok, name);
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
        },
        [weak, name](bool refreshTokenValid) {
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
            if (auto screen = weak.lock()) screen->sendFailed(refreshTokenValid, name);
        });
}

// Relies on shareToButtonTapped, its one caller, having checked the sharer and holding it during
// the call; the pointer locked here is used without a test.
void RVNAddressDetailTableViewController::sendToValue(const std::string& value) {
    auto sharer = consignmentSharer();
    if (auto stack = navigationController()) RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(stack->view(), 0, true);
    const auto [emails, phones] = RVNConsignmentSharer::listsForValue(value);
    auto weak = weakSelf();
    sharer->shareToEmails(
        emails, phones, textField_->text(),
        [weak, value](bool ok) {
            // The loader is shared and not tied to this screen, so it is stopped before the weak
            // pointer is tested and ends even when the screen is gone.
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
            if (auto screen = weak.lock()) screen->sendFinished(ok, value);
        },
        [weak, value](bool refreshTokenValid) {
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
            if (auto screen = weak.lock()) screen->sendFailed(refreshTokenValid, value);
        });
}

// A reply with ok false shows the failure title but says nothing about the refresh token, so it
// neither logs nor logs out.
void RVNAddressDetailTableViewController::sendFinished(bool ok, const std::string& recipient) {
    showAlert(ok ? RVNShareAlerts::successTitleKey : RVNShareAlerts::failureTitleKey, recipient);
}

// A failed send closes the screens when the alert's "Ok" is tapped; an unusable refresh token
// closes them at once and logs the user out.
void RVNAddressDetailTableViewController::sendFailed(bool refreshTokenValid, const std::string& recipient) {
    textField_->resignFirstResponder();
    if (!refreshTokenValid) RVNSharedErrorLogger::sharedLogger().logString({invalidRefreshTokenLine});
    // With an unusable token the stack is already closing while the alert is up, so "Ok" may come
    // after the screen has gone; the weak pointer then makes it do nothing.
    RVNShareAlerts::applyShareFailure(shared_from_this(), refreshTokenValid, recipient, [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->closeShareStack();
    });
}

void RVNAddressDetailTableViewController::showAlert(const char* titleKey, const std::string& recipient) {
    textField_->resignFirstResponder();
    RVNShareAlerts::showAlert(titleKey, recipient, [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->closeShareStack();
    });
}

// Passes no completion, so closing this way never posts the invalid-token notification.
void RVNAddressDetailTableViewController::closeShareStack() {
    textField_->resignFirstResponder();
    RVNShareAlerts::closeShareStack(*this);
}
