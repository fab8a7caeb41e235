/*
 * Lists one person's phone values as rows and hands the tapped row's number to the pick callback.
 * Rows are built in the record's order without skipping any, so the row number is also the index
 * into phones.
 */
#include "platform/contacts/ContactPickerPhoneList.h"

#include "platform/screen/TableViewCell.h"

namespace platform {

ContactPickerPhoneList::ContactPickerPhoneList(std::shared_ptr<const Person> person, std::function<void(int)> pick)
    : person_(std::move(person)), pick_(std::move(pick)) {}

void ContactPickerPhoneList::viewDidLoad() {
    TableViewController::viewDidLoad();
    std::vector<std::shared_ptr<TableViewCell>> rows;
    for (const auto& phone : person_->phones) rows.push_back(TableViewCell::withText(phone));
    setStaticSections({std::move(rows)});
}

void ContactPickerPhoneList::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath);
    // Without a callback, or outside the phone rows, a tap only clears the selection.
    if (!pick_ || indexPath.section != 0 || indexPath.row < 0 ||
        indexPath.row >= static_cast<int>(person_->phones.size())) {
        return;
    }
    pick_(indexPath.row);
}

}  // namespace platform
