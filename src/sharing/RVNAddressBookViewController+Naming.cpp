// Naming the parcel and sending: the detail screen on phones, an alert on tablets.
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/screen/AlertViewHelper.h"
#include "platform/screen/StoryboardSegue.h"
#include "sharing/RVNAddressBookViewController.h"
#include "sharing/RVNAddressDetailTableViewController.h"
#include "sharing/RVNShareAlerts.h"
#include "sharing/RVNShareTitle.h"

namespace {

// The pad idiom alone gets the alert; any other device takes the segue.
bool namesInAlert() {
    return platform::Environment::current().device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad;
}


// The texts of the naming alert. "other" is the button that sends, which the handler in
// nameInAlert knows as index 1.
struct AlertTexts {
    std::string title;
    std::string cancel;
    std::string other;
};

// Without a key the alert has an empty title.
std::string titleFor(const std::optional<std::string>& key, const std::string& name) {
    return key ? RVNShareTitle::titleWithKey(*key, name) : std::string();
}

// The kind of recipient decides the texts. A contact gets localized buttons, while a single value
// of a contact and a typed value get the fixed ones. The share type has no effect on the title for
// a single value.
AlertTexts alertTexts(const RVNShareRecipient& recipient, int shareType) {
    using Screen = RVNAddressBookViewController;
    if (const auto* person = std::get_if<RVNPersonRecord>(&recipient)) {
        return {titleFor(RVNShareTitle::keyForContact(shareType, **person), (*person)->displayName), RVNShareTitle::localized(Screen::abortKey),
                RVNShareTitle::localized(Screen::shareKey)};
    }
    if (const auto* info = std::get_if<RVNExpandedContactInfo>(&recipient)) {
        return {RVNShareTitle::titleWithKey(RVNShareTitle::keyForContactValue(info->contactValue), info->person->displayName),
                Screen::tabletCancel, Screen::tabletShare};
    }
    const auto& typed = std::get<std::string>(recipient);
    return {titleFor(RVNShareTitle::keyForValue(shareType, typed), typed), Screen::tabletCancel, Screen::tabletShare};
}

// The name the alerts give the recipient: the display name of a contact, the value typed.
std::string recipientName(const RVNShareRecipient& recipient) {
    if (const auto* person = std::get_if<RVNPersonRecord>(&recipient)) return (*person)->displayName;
    // The name comes from the contact the value belongs to, not from the e-mail or number chosen.
    if (const auto* info = std::get_if<RVNExpandedContactInfo>(&recipient)) return info->person->displayName;
    return std::get<std::string>(recipient);
}

}  // namespace

// All ways of choosing a recipient end here. On tablets the recipient and type go straight into
// the alert; on phones only the type is stored, and prepareForSegue finds the recipient again from
// the table or the search bar.
void RVNAddressBookViewController::nameRecipient(const RVNShareRecipient& recipient, int shareType) {
    if (namesInAlert()) {
        nameInAlert(recipient, shareType);
        return;
    }
    // The field carries the type over to prepareForSegue, which has no parameter for it.
    if (!std::holds_alternative<RVNExpandedContactInfo>(recipient)) selectedPersonShareType_ = shareType;
    if (navigationController()) performSegueWithIdentifier(writeConsignmentNameSegue, shared_from_this());
}

// Hands the recipient, share type and sharer to the detail screen. A destination of another class
// gets nothing, but the row is still deselected.
void RVNAddressBookViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any&) {
    if (auto* detail = dynamic_cast<RVNAddressDetailTableViewController*>(segue.destinationViewController().get())) {
        const auto selected = tableView_->indexPathForSelectedRow();
        // Without a selected row or a data source there is no row object, and the text of the
        // search bar becomes the recipient.
        const auto row = selected && addressBookDataSource_ ? addressBookDataSource_->personAtIndexPath(*selected)
                                                            : std::nullopt;
        if (row) {
            // A row holds one of two types, both of which a recipient can hold as well; visit
            // converts whichever is there.
            detail->setShareToObject(std::visit([](const auto& object) { return RVNShareRecipient(object); }, *row));
            detail->setShareType(selectedPersonShareType_);
        } else {
            detail->setShareToObject(searchBar_->text());
            detail->setShareType(RVNShareTypeNone);
        }
        detail->setConsignmentSharer(consignmentSharer_);
    }
    // This has to stay last, as the selected row is what identifies the recipient above.
    deselectSelectedRow();
}

void RVNAddressBookViewController::deselectSelectedRow() {
    if (const auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRowAtIndexPath(*selected);
}

// The handler keeps its own copy of the recipient, since the alert is answered after this method
// has returned. It holds the screen weakly and does nothing once the screen is gone.
void RVNAddressBookViewController::nameInAlert(const RVNShareRecipient& recipient, int shareType) {
    const AlertTexts texts = alertTexts(recipient, shareType);
    auto alert = platform::AlertViewHelper::showAlertViewWithTitle(
        texts.title, "", texts.cancel, {texts.other},
        [weak = weakSelf(), recipient](platform::AlertView& shown, int buttonIndex) {
            auto screen = weak.lock();
            if (!screen) return;
            // Index 1 is the send button. Any other button sends nothing, and in both cases the
            // row is deselected.
            if (buttonIndex == 1) screen->sendFromAlert(recipient, shown.textFieldAtIndex(0)->text());
            screen->deselectSelectedRow();
        });
    // The handler reads text field 0, which this style provides.
    alert->setAlertViewStyle(platform::AlertView::Style::plainTextInput);
}

// Sends to every e-mail and phone of a contact, to the one value of an expanded row, or to a typed
// value split into the same two lists. The three ways share their callbacks, and without a sharer
// nothing is sent.
void RVNAddressBookViewController::sendFromAlert(const RVNShareRecipient& recipient, const std::string& name) {
    if (!consignmentSharer_) return;
    auto weak = weakSelf();
    // Worked out once and copied into both callbacks, so that they can name the recipient without
    // keeping the screen alive.
    const std::string who = recipientName(recipient);
    auto success = [weak, who](bool ok) {
        if (auto screen = weak.lock()) screen->sendFinished(ok, who);
    };
    auto failure = [weak, who](bool refreshTokenValid) {
        if (auto screen = weak.lock()) RVNShareAlerts::applyShareFailure(screen, refreshTokenValid, who, {});
    };
    if (const auto* person = std::get_if<RVNPersonRecord>(&recipient)) {
        consignmentSharer_->shareToEmails((*person)->emails, (*person)->phones, name, success, failure);
    } else if (const auto* info = std::get_if<RVNExpandedContactInfo>(&recipient)) {
        consignmentSharer_->shareToContactInfo(*info, name, success, failure);
    } else {
        const auto [emails, phones] = RVNConsignmentSharer::listsForValue(std::get<std::string>(recipient));
        consignmentSharer_->shareToEmails(emails, phones, name, success, failure);
    }
}

// A failed send shows an alert and leaves the share screens open for another try. A successful one
// passes the alert a callback that closes them, if this screen still exists.
void RVNAddressBookViewController::sendFinished(bool ok, const std::string& recipient) {
    if (!ok) {
        RVNShareAlerts::showAlert(RVNShareAlerts::failureTitleKey, recipient, {});
        return;
    }
    RVNShareAlerts::showAlert(RVNShareAlerts::successTitleKey, recipient, [weak = weakSelf()] {
        if (auto screen = weak.lock()) RVNShareAlerts::closeShareStack(*screen);
    });
}
