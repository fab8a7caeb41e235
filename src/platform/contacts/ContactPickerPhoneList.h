#pragma once

#include <functional>
#include <memory>

#include "platform/contacts/Person.h"
#include "platform/screen/TableViewController.h"

namespace platform {

// The phone values of one person, in the record's order; picking one ends the picker.
class ContactPickerPhoneList : public TableViewController {
public:
    // pick gets the index of the phone value tapped.
    ContactPickerPhoneList(std::shared_ptr<const Person> person, std::function<void(int)> pick);
    std::string className() const override { return "ContactPickerPhoneList"; }

    void viewDidLoad() override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) override;

private:
    std::shared_ptr<const Person> person_;
    std::function<void(int)> pick_;
};

}  // namespace platform
