/*
 * Fills the picker's first table in three steps: settle the access status on the main thread, read
 * the address book on the background queue, then build the rows back on the main queue. The people
 * shown are kept in the same order as the rows, so a tapped row number leads straight to its
 * person. The tap handler then chooses between picking the person whole and showing the phone
 * values.
 */
#include "platform/contacts/ContactPickerPeopleList.h"

#include "platform/Environment.h"
#include "platform/contacts/BackgroundQueue.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/screen/TableViewCell.h"

namespace platform {
namespace {

// Empty values are skipped together with their separator: "Anna", "" and "Berg" joined by a blank
// give "Anna Berg".
std::string joined(const std::vector<std::string>& values, const char* separator) {
    std::string text;
    for (const auto& value : values) {
        if (value.empty()) continue;
        if (!text.empty()) text += separator;
        text += value;
    }
    return text;
}

std::shared_ptr<TableViewCell> rowOf(const Person& person) {
    auto cell = TableViewCell::withText(ContactPickerPeopleList::rowTitle(person));
    cell->setStyle(TableViewCell::Style::subtitle);
    cell->setDetailText(joined(person.phones, ", "));
    if (person.phones.size() > 1) cell->setAccessory(TableViewCell::Accessory::disclosureIndicator);
    return cell;
}

}  // namespace

// Falls back from the display name to the joined names, the nickname and the first phone value; an
// empty result makes show() leave the person out.
std::string ContactPickerPeopleList::rowTitle(const Person& person) {
    if (!person.displayName.empty()) return person.displayName;
    const std::string names = joined({person.firstName, person.middleName, person.lastName}, " ");
    if (!names.empty()) return names;
    if (!person.nickname.empty()) return person.nickname;
    return person.phones.empty() ? std::string() : person.phones.front();
}

void ContactPickerPeopleList::viewDidLoad() {
    TableViewController::viewDidLoad();
    const auto status = DeviceContacts::authorizationStatus();
    if (status != ContactsAuthorizationStatus::notDetermined) {
        read(status);
        return;
    }
    auto weak = std::weak_ptr<ContactPickerPeopleList>(
        std::static_pointer_cast<ContactPickerPeopleList>(shared_from_this()));
    // The answer may come after the list is gone, so the callback holds it weakly. The status is
    // asked for afresh because the flag cannot tell denied from restricted.
    DeviceContacts::requestAccess([weak](bool) {
        if (auto list = weak.lock()) list->read(DeviceContacts::authorizationStatus());
    });
}

void ContactPickerPeopleList::read(ContactsAuthorizationStatus status) {
    auto weak = std::weak_ptr<ContactPickerPeopleList>(
        std::static_pointer_cast<ContactPickerPeopleList>(shared_from_this()));
    // The job keeps only a reference, so this service must outlive it.
    const DeviceContacts& contacts = DeviceContacts::current();
    BackgroundQueue::shared().dispatch([weak, &contacts, status]() -> MainQueue::Task {
        auto book = std::make_shared<AddressBook>(contacts, status);
        // The list is locked only in this main-queue task, so the worker never owns a reference to
        // it.
        return [weak, book, status] {
            if (auto list = weak.lock()) list->show(book, status);
        };
    });
}

// People with neither a name nor a phone value have nothing to show or pick.
void ContactPickerPeopleList::show(const std::shared_ptr<AddressBook>& book, ContactsAuthorizationStatus status) {
    people_.clear();
    std::vector<std::shared_ptr<TableViewCell>> rows;
    for (const auto& person : book->peopleOrderedByFirstName()) {
        // Skipped before both push_backs, which keeps people_ and rows index for index in step.
        if (rowTitle(*person).empty()) continue;
        people_.push_back(person);
        rows.push_back(rowOf(*person));
    }
    if (status != ContactsAuthorizationStatus::authorized) {
        footer_ = texts_.noAccess;
    } else if (people_.empty()) {
        footer_ = texts_.noContacts;
    } else {
        footer_.clear();
    }
    setStaticSections({std::move(rows)});
}

std::string ContactPickerPeopleList::tableViewTitleForFooterInSection(TableView&, int section) {
    return section == 0 ? footer_ : std::string();
}

void ContactPickerPeopleList::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath);
    // Row numbers are checked against people_ because it is indexed directly below.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int>(people_.size())) return;
    const auto& person = people_[static_cast<std::size_t>(indexPath.row)];
    const auto& action = person->phones.size() > 1 ? actions_.showPhones : actions_.pickWhole;
    if (action) action(person);
}

}  // namespace platform
