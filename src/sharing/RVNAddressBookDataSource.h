#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/screen/TableViewDataSource.h"
#include "sharing/RVNExpandedContactInfo.h"
#include "sharing/RVNShareRecipient.h"

// The contact list behind the address-book screen: the contacts in lettered sections (runs of
// consecutive contacts with the same letter, in the given order; contacts without a name left
// out), and the values of a contact once they are listed under it. Main thread only.
class RVNAddressBookDataSource : public platform::TableViewDataSource {
public:
    using Row = std::variant<RVNPersonRecord, RVNExpandedContactInfo>;
    using Section = std::vector<Row>;
    // Told of every change of "contacts", with the new and the old list.
    using ContactsObserver =
        std::function<void(const std::vector<RVNPersonRecord>& newContacts, const std::vector<RVNPersonRecord>& old)>;

    static constexpr const char* contactsKey = "contacts";
    static constexpr const char* cellIdentifier = "cell";
    static constexpr const char* multipleValuesCellIdentifier = "multipleValuesCell";
    static constexpr const char* contactInfoCellIdentifier = "contactInfoCell";

    const std::vector<RVNPersonRecord>& contacts() const { return contacts_; }
    // Stores the list and builds the sections again.
    void setContacts(std::vector<RVNPersonRecord> contacts);
    void observeContacts(ContactsObserver observer) { observer_ = std::move(observer); }
    void stopObservingContacts() { observer_ = nullptr; }

    const std::vector<Section>& sections() const { return sections_; }
    const std::map<std::string, bool>& selectedIndexes() const { return selectedIndexes_; }

    // The row object at the position; none outside the sections.
    std::optional<Row> personAtIndexPath(platform::IndexPath indexPath) const;
    bool isIndexPathSelected(platform::IndexPath indexPath) const;
    // Lists the values of the contact at the position under it (e-mails, then phones) and
    // returns the positions of the new rows.
    std::vector<platform::IndexPath> indexPathsForExpandedPersonAtIndexPath(platform::IndexPath indexPath);

    int numberOfSectionsInTableView(platform::TableView&) override;
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView&,
                                                                            platform::IndexPath indexPath) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(platform::TableView&, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::TableView&) override;

    // The sections of the contacts, as setContacts builds them.
    static std::vector<Section> sectionsForContacts(const std::vector<RVNPersonRecord>& contacts);

private:
    std::string sectionTitle(const Section& section) const;

    std::vector<RVNPersonRecord> contacts_;
    std::vector<Section> sections_;
    std::map<std::string, bool> selectedIndexes_;
    ContactsObserver observer_;
};
