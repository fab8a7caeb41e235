#pragma once

#include <memory>

#include "platform/contacts/Person.h"
#include "platform/screen/TableViewController.h"

namespace platform {

class ContactPickerViewController;

// The phone values of one person, in the record's order; picking one ends the picker.
class ContactPickerPhoneList : public TableViewController {
public:
    ContactPickerPhoneList(std::weak_ptr<ContactPickerViewController> picker, std::shared_ptr<const Person> person);
    std::string className() const override { return "ContactPickerPhoneList"; }

    void viewDidLoad() override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) override;

private:
    std::weak_ptr<ContactPickerViewController> picker_;
    std::shared_ptr<const Person> person_;
};

}  // namespace platform
