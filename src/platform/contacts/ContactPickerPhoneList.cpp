#include "platform/contacts/ContactPickerPhoneList.h"

#include "platform/contacts/ContactPickerViewController.h"
#include "platform/screen/TableViewCell.h"

namespace platform {

ContactPickerPhoneList::ContactPickerPhoneList(std::weak_ptr<ContactPickerViewController> picker,
                                               std::shared_ptr<const Person> person)
    : picker_(std::move(picker)), person_(std::move(person)) {}

void ContactPickerPhoneList::viewDidLoad() {
    TableViewController::viewDidLoad();
    std::vector<std::shared_ptr<TableViewCell>> rows;
    for (const auto& phone : person_->phones) rows.push_back(TableViewCell::withText(phone));
    setStaticSections({std::move(rows)});
}

void ContactPickerPhoneList::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath);
    const auto picker = picker_.lock();
    if (!picker || indexPath.section != 0 || indexPath.row < 0 ||
        indexPath.row >= static_cast<int>(person_->phones.size())) {
        return;
    }
    picker->pick(*person_, indexPath.row);
}

}  // namespace platform
