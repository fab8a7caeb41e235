/*
 * Turns a flat list of contacts into the sections, rows and titles a table asks for. setContacts
 * replaces the list, builds the sections from it and then calls the observer. The table methods
 * read those same sections, so the values of an expanded contact are ordinary rows to them.
 * Expanding a contact changes the sections first and returns the new positions, which the caller
 * then has to pass on to the table.
 */
#include "sharing/RVNAddressBookDataSource.h"

#include "platform/StringFormat.h"
#include "platform/screen/TableViewCell.h"
#include "sharing/PersonSectionLetter.h"

namespace {

constexpr const char* selectedIndexKeyFormat = "%li(long),%li(long)";

// The numbers replace %li and "(long)" stays as plain text: section 0, row 3 gives
// "0(long),3(long)".
std::string selectedIndexKey(platform::IndexPath indexPath) {
    return platform::stringWithFormat(selectedIndexKeyFormat,
                                      {static_cast<long>(indexPath.section), static_cast<long>(indexPath.row)});
}

std::size_t valueCount(const platform::Person& person) { return person.emails.size() + person.phones.size(); }

}  // namespace

void RVNAddressBookDataSource::setContacts(std::vector<RVNPersonRecord> contacts) {
    // The old list is kept for the observer, and the sections are rebuilt before it is called, so
    // an observer that asks for sections() gets the new ones.
    std::vector<RVNPersonRecord> old = std::move(contacts_);
    contacts_ = std::move(contacts);
    sections_ = sectionsForContacts(contacts_);
    if (observer_) observer_(contacts_, old);
}

// Only neighbours are compared, so the order of the input decides the sections: Anna, Arne, Bo,
// Anders gives A with two rows, B with one, then a second A with one.
std::vector<RVNAddressBookDataSource::Section> RVNAddressBookDataSource::sectionsForContacts(
    const std::vector<RVNPersonRecord>& contacts) {
    std::vector<Section> sections;
    std::string currentLetter;
    for (const auto& contact : contacts) {
        if (!contact) continue;
        auto letter = upperCaseFirstLetterInFirstNameOrLastName(*contact);
        if (!letter) continue;
        // The empty check opens the first section, so back() below is reached only when there is
        // one.
        if (sections.empty() || *letter != currentLetter) {
            sections.push_back(Section{contact});
            currentLetter = std::move(*letter);
        } else {
            sections.back().push_back(contact);
        }
    }
    return sections;
}

std::optional<RVNAddressBookDataSource::Row> RVNAddressBookDataSource::personAtIndexPath(
    platform::IndexPath indexPath) const {
    // Negative numbers are turned away before the cast to an unsigned type, which would make them
    // huge.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size())) return std::nullopt;
    const Section& section = sections_[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(section.size())) return std::nullopt;
    return section[static_cast<std::size_t>(indexPath.row)];
}

bool RVNAddressBookDataSource::isIndexPathSelected(platform::IndexPath indexPath) const {
    const auto found = selectedIndexes_.find(selectedIndexKey(indexPath));
    return found != selectedIndexes_.end() && found->second;
}

std::vector<platform::IndexPath> RVNAddressBookDataSource::indexPathsForExpandedPersonAtIndexPath(
    platform::IndexPath indexPath) {
    // This is a copy of the row, so the person pointer stays valid while the inserts below move
    // the elements of the section.
    const auto row = personAtIndexPath(indexPath);
    const auto* person = row ? std::get_if<RVNPersonRecord>(&*row) : nullptr;
    // A value row, a null record or a position outside the sections adds no rows and sets no mark.
    if (!person || !*person) return {};
    selectedIndexes_[selectedIndexKey(indexPath)] = true;
    Section& section = sections_[static_cast<std::size_t>(indexPath.section)];
    std::vector<platform::IndexPath> inserted;
    int n = 0;
    for (const auto* values : {&(*person)->emails, &(*person)->phones}) {
        for (const auto& value : *values) {
            // A contact at row 2 with two e-mails and one phone gets its values at rows 3, 4 and
            // 5. The positions ascend and hold once all rows are in.
            const int at = indexPath.row + n + 1;
            section.insert(section.begin() + at, RVNExpandedContactInfo{*person, value});
            inserted.push_back({indexPath.section, at});
            ++n;
        }
    }
    return inserted;
}

int RVNAddressBookDataSource::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(sections_.size());
}

// Value rows count too, as they lie in the same vector as the contacts.
int RVNAddressBookDataSource::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell> RVNAddressBookDataSource::tableViewCellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath) {
    const auto row = personAtIndexPath(indexPath);
    if (!row) return nullptr;
    if (const auto* info = std::get_if<RVNExpandedContactInfo>(&*row)) {
        auto cell = std::make_shared<platform::TableViewCell>(contactInfoCellIdentifier);
        cell->setText(info->contactValue);
        return cell;
    }
    const auto& person = std::get<RVNPersonRecord>(*row);
    // No value or one value gives the plain cell; from two values on, the contact gets the cell
    // for multiple values.
    auto cell = std::make_shared<platform::TableViewCell>(valueCount(*person) < 2 ? cellIdentifier
                                                                                  : multipleValuesCellIdentifier);
    cell->setText(person->displayName);
    return cell;
}

std::string RVNAddressBookDataSource::sectionTitle(const Section& section) const {
    // The first row is a contact: a section is opened with one, and values are inserted at row 1
    // or later.
    const auto& first = std::get<RVNPersonRecord>(section.front());
    return upperCaseFirstLetterInFirstNameOrLastName(*first).value_or(std::string());
}

std::optional<std::string> RVNAddressBookDataSource::tableViewTitleForHeaderInSection(platform::TableView&,
                                                                                      int section) {
    if (section < 0 || section >= static_cast<int>(sections_.size())) return std::nullopt;
    return sectionTitle(sections_[static_cast<std::size_t>(section)]);
}

std::vector<std::string> RVNAddressBookDataSource::sectionIndexTitlesForTableView(platform::TableView&) {
    std::vector<std::string> titles;
    titles.reserve(sections_.size());
    // One title for each section in the same order, so the position of a title is also the section
    // number, even when a letter occurs twice.
    for (const auto& section : sections_) titles.push_back(sectionTitle(section));
    return titles;
}
