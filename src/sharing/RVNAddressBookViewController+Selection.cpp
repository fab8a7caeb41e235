// Choosing a recipient: rows, the share-to header, and the check that decides the next step.
#include "platform/screen/AlertView.h"
#include "sharing/RVNAddressBookViewController.h"
#include "sharing/RVNShareAlerts.h"
#include "sharing/RVNShareTitle.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace {

// Turns an empty list into no list at all, so the check for registered recipients can tell that a
// contact has no values of that kind.
RVNConsignmentSharer::Texts listOrNone(const std::vector<std::string>& values) {
    if (values.empty()) return std::nullopt;
    return values;
}

// The total decides what a tap on a contact does: none gives an alert, one is used as it is, more
// may have to be listed.
std::size_t valueCount(const platform::Person& person) { return person.emails.size() + person.phones.size(); }

}  // namespace

// A value row goes straight to naming, without a registration check. A contact row goes through
// selectContact.
void RVNAddressBookViewController::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                                     platform::IndexPath indexPath) {
    // The data source is null until contactsRead has run.
    if (!addressBookDataSource_) return;
    const auto row = addressBookDataSource_->personAtIndexPath(indexPath);
    if (!row) return;
    if (const auto* info = std::get_if<RVNExpandedContactInfo>(&*row)) {
        nameRecipient(*info, RVNShareTypeNone);
        return;
    }
    selectContact(std::get<RVNPersonRecord>(*row), indexPath);
}

// Checks whether the contact's e-mails or phones are registered and continues in contactChecked. A
// contact without values ends in an alert, with no request made.
void RVNAddressBookViewController::selectContact(const RVNPersonRecord& person, platform::IndexPath indexPath) {
    if (valueCount(*person) == 0) {
        std::make_shared<platform::AlertView>(RVNShareTitle::localized(noContactInfoTitleKey),
                                              noContactInfoMessage, std::weak_ptr<platform::AlertViewDelegate>(),
                                              RVNShareAlerts::okButton)
            ->show();
        return;
    }
    // Tested before the indicator starts, because only the callbacks of the request stop it again.
    if (!consignmentSharer_) return;
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(view(), 0, false);
    auto weak = weakSelf();
    // The callbacks hold copies of the contact and its position and a weak reference to the
    // screen, so they can run after this method has returned.
    consignmentSharer_->isEmailsRegistered(
        listOrNone(person->emails), listOrNone(person->phones),
        [weak, person, indexPath](bool found, RVNShareType type) {
            if (auto screen = weak.lock()) screen->contactChecked(person, indexPath, found, type);
        },
        [weak, person](bool refreshTokenValid) {
            auto screen = weak.lock();
            if (!screen) return;
            RVNShareAlerts::applyShareFailure(screen, refreshTokenValid, person->displayName, {});
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
        });
}

// A contact with one value goes on to naming whether it was found or not. With an e-mail and a
// phone, two values, it goes on only when found; otherwise both are listed under it so the user
// can choose one.
void RVNAddressBookViewController::contactChecked(const RVNPersonRecord& person, platform::IndexPath indexPath,
                                                  bool found, RVNShareType type) {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    if (valueCount(*person) == 1) {
        nameRecipient(person, found ? type : RVNShareTypeNone);
        return;
    }
    if (found) {
        nameRecipient(person, type);
        return;
    }
    // The mark set by the expansion keeps a second tap from listing the values again.
    if (addressBookDataSource_->isIndexPathSelected(indexPath)) return;
    // The argument is evaluated first, so the new rows are in the data source before the table is
    // told to insert them.
    tableView_->insertRowsAtIndexPaths(addressBookDataSource_->indexPathsForExpandedPersonAtIndexPath(indexPath),
                                       platform::TableView::RowAnimation::middle);
}

void RVNAddressBookViewController::shareToHeaderTapped() {
    if (!consignmentSharer_) return;
    // The typed text is split into the e-mail and phone arguments the check takes.
    const auto [emails, phones] = RVNConsignmentSharer::listsForValue(searchBar_->text());
    auto weak = weakSelf();
    consignmentSharer_->isEmailsRegistered(
        emails, phones,
        [weak](bool found, RVNShareType type) {
            if (auto screen = weak.lock()) screen->typedValueChecked(found, type);
        },
        [weak, typed = searchBar_->text()](bool refreshTokenValid) {
            auto screen = weak.lock();
            if (!screen) return;
            RVNShareAlerts::applyShareFailure(screen, refreshTokenValid, typed, {});
            RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
        });
}

// Whether the value was found plays no part here; the type alone goes on to naming.
void RVNAddressBookViewController::typedValueChecked(bool, RVNShareType type) {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    nameRecipient(searchBar_->text(), type);
}
