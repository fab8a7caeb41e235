#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/contacts/AddressBook.h"
#include "platform/contacts/AuthorizationStatus.h"
#include "platform/contacts/ContactPickerTexts.h"
#include "platform/screen/TableViewController.h"

namespace platform {

// The contact picker's first screen: one row per person (name, phone values under it), read
// on the background queue. Without access it shows a single explaining line.
class ContactPickerPeopleList : public TableViewController {
public:
    using PersonPtr = AddressBook::PersonPtr;
    // A person tapped: picked as a whole, or one whose several phone values are to show.
    struct Actions {
        std::function<void(const PersonPtr&)> pickWhole;
        std::function<void(const PersonPtr&)> showPhones;
    };

    ContactPickerPeopleList(ContactPickerTexts texts, Actions actions)
        : texts_(std::move(texts)), actions_(std::move(actions)) {}
    std::string className() const override { return "ContactPickerPeopleList"; }

    void viewDidLoad() override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) override;
    std::string tableViewTitleForFooterInSection(TableView&, int section) override;

    // The name a row shows: the display name, else the names joined, else the first phone value.
    static std::string rowTitle(const Person& person);

private:
    void read(ContactsAuthorizationStatus status);
    void show(const std::shared_ptr<AddressBook>& book, ContactsAuthorizationStatus status);

    ContactPickerTexts texts_;
    Actions actions_;
    std::vector<AddressBook::PersonPtr> people_;
    std::string footer_;
};

}  // namespace platform
