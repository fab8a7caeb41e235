#pragma once

#include <memory>
#include <vector>

#include "platform/contacts/AddressBook.h"
#include "platform/contacts/AuthorizationStatus.h"
#include "platform/screen/TableViewController.h"

namespace platform {

class ContactPickerViewController;

// The contact picker's first screen: one row per person (name, phone values under it), read
// on the background queue. Without access it shows a single explaining line.
class ContactPickerPeopleList : public TableViewController {
public:
    ContactPickerPeopleList() = default;
    void setPicker(std::weak_ptr<ContactPickerViewController> picker) { picker_ = std::move(picker); }
    std::string className() const override { return "ContactPickerPeopleList"; }

    void viewDidLoad() override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) override;
    std::string tableViewTitleForFooterInSection(TableView&, int section) override;

    // The name a row shows: the display name, else the names joined, else the first phone value.
    static std::string rowTitle(const Person& person);

private:
    void read(ContactsAuthorizationStatus status);
    void show(const std::shared_ptr<AddressBook>& book, ContactsAuthorizationStatus status);

    std::weak_ptr<ContactPickerViewController> picker_;
    std::vector<AddressBook::PersonPtr> people_;
    std::string footer_;
};

}  // namespace platform
