/*
 * Declares a screen that is its own table, search and scroll delegate and passes the work through
 * three stages: loading the contacts, choosing a recipient, and naming and sending. The views
 * exist from loadView on, the address book and data source from contactsRead on. The sharer is set
 * from outside and is needed for checking and sending. The stages are joined by callbacks that
 * hold the screen weakly, so it can be closed while a request is running.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/contacts/AddressBook.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "platform/screen/ScrollViewDelegate.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/TableView.h"
#include "platform/screen/ViewController.h"
#include "sharing/RVNAddressBookDataSource.h"
#include "sharing/RVNConsignmentSharer.h"
#include "sharing/RVNShareRecipient.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"

// The first share screen: the device's contacts in lettered sections with a search field, or a
// typed e-mail address or phone number. It asks the share flow how each recipient would be
// reached and goes on to naming the parcel: on phones in the detail screen it pushes, on
// tablets in an alert.
class RVNAddressBookViewController : public platform::ViewController,
                                     public platform::TableViewDelegate,
                                     public platform::SearchBarDelegate,
                                     public platform::ScrollViewDelegate,
                                     public RVNConsignmentSharerDestination {
public:
    // Performed by nameRecipient on phones. prepareForSegue fills in the destination when it is an
    // RVNAddressDetailTableViewController.
    static constexpr const char* writeConsignmentNameSegue = "writeConsignmentNameSegue";
    // The constants ending in Key are looked up through RVNShareTitle::localized, so they have to
    // match the keys in the translations.
    static constexpr const char* titleKey = "CONTACTS_HEADER_TEXT";
    static constexpr const char* closeKey = "CONTACTS_CLOSE_BUTTON";
    static constexpr const char* searchPlaceholderKey = "CONTACTS_SEARCHBAR_PLACEHOLDER_TEXT";
    static constexpr const char* noContentKey = "ADDRESSBOOK_NOCONTENT_LABEL";
    static constexpr const char* shareToKey = "SHARE_BUTTON_TITLE_SHARE_TO";
    static constexpr const char* noContactInfoTitleKey = "ADDRESSBOOK_NO_CONTACTINFOFOUND_ALERT_TITLE";
    // Shown as it stands, not looked up as a key.
    static constexpr const char* noContactInfoMessage = "Skriv inn mail/telefonummer å dele pakken til";
    // The button texts of the naming alert for a whole contact.
    static constexpr const char* abortKey = "ADRESSBOOK_WRITE_CONSIGNMENTNAME_ABORT";
    static constexpr const char* shareKey = "ADRESSBOOK_WRITE_CONSIGNMENTNAME_SHARE";
    // The button texts for a typed value or a single value of a contact, used without translation.
    static constexpr const char* tabletCancel = "Avbryt";
    static constexpr const char* tabletShare = "Del pakke";
    static constexpr double firstHeaderHeight = 30;
    static constexpr double headerHeight = 20;

    RVNAddressBookViewController();
    ~RVNAddressBookViewController() override;
    std::string className() const override { return "RVNAddressBookViewController"; }

    // Replaces any earlier sharer with a new one for the given consignment.
    void setConsignmentSharerForConsignmentID(const std::string& consignmentID) override;
    const std::shared_ptr<RVNConsignmentSharer>& consignmentSharer() const { return consignmentSharer_; }
    // Takes a sharer that already exists; prepareForSegue passes the same object on to the detail
    // screen.
    void setConsignmentSharer(std::shared_ptr<RVNConsignmentSharer> sharer) { consignmentSharer_ = std::move(sharer); }

    // Null until loadView has run, as is the table.
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    // Null until an empty address book has been met for the first time.
    const std::shared_ptr<platform::Label>& noContentLabel() const { return noContentLabel_; }
    const std::shared_ptr<RVNAddressBookDataSource>& addressBookDataSource() const { return addressBookDataSource_; }
    int selectedPersonShareType() const { return selectedPersonShareType_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

    // Also the action of the left bar button.
    void closeButtonTapped();
    // The user taps the share-to header shown for a typed value.
    void shareToHeaderTapped();

    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::TableView&, int section) override;
    void searchBarTextDidChange(platform::SearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(platform::SearchBar& searchBar) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

private:
    using Weak = std::weak_ptr<RVNAddressBookViewController>;
    // Used for delegates and callbacks, so that neither keeps the screen alive.
    Weak weakSelf();

    // Loading the contacts.
    void contactsRead(std::shared_ptr<platform::AddressBook> book, platform::ContactsAuthorizationStatus status);
    // Relies on contactsRead having stored the address book and created the data source.
    void accessAnswered();
    // Replaces the contacts but does not reload the table; finishLoading does that afterwards.
    void showContacts(const std::vector<RVNPersonRecord>& people);
    void finishLoading();
    void showNoContentLabel();
    void contactsChanged();
    // No value removes the header.
    void setShareToHeader(const std::optional<std::string>& typedValue);

    // Choosing a recipient.
    void selectContact(const RVNPersonRecord& person, platform::IndexPath indexPath);
    // Decides between naming the parcel and listing the contact's values.
    void contactChecked(const RVNPersonRecord& person, platform::IndexPath indexPath, bool found, RVNShareType type);
    void typedValueChecked(bool found, RVNShareType type);

    // Naming and sending.
    void nameRecipient(const RVNShareRecipient& recipient, int shareType);
    void nameInAlert(const RVNShareRecipient& recipient, int shareType);
    // The text is the parcel name entered in the alert.
    void sendFromAlert(const RVNShareRecipient& recipient, const std::string& text);
    // Gets the display name or typed value to show in the alert, not the recipient itself.
    void sendFinished(bool ok, const std::string& recipient);
    // Does nothing when no row is selected, as after a typed value.
    void deselectSelectedRow();

    // While this is null, tapping a contact that has values, or the share-to header, does nothing.
    std::shared_ptr<RVNConsignmentSharer> consignmentSharer_;
    std::shared_ptr<platform::SearchBar> searchBar_;
    std::shared_ptr<platform::TableView> tableView_;
    // Shared with the background task of accessAnswered, which reloads it in place. Searches read
    // from it, so it holds the full list while the data source holds the filtered one.
    std::shared_ptr<platform::AddressBook> addressBook_;
    std::shared_ptr<platform::Label> noContentLabel_;
    // Shared with the table. Being null also marks that the contacts have not been read yet.
    std::shared_ptr<RVNAddressBookDataSource> addressBookDataSource_;
    // Written by nameRecipient on phones and read by prepareForSegue; the tablet alert passes the
    // type as an argument instead.
    int selectedPersonShareType_ = RVNShareTypeNone;
};
