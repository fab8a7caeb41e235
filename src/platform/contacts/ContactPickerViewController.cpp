/*
 * Builds the picker as a navigation stack with the people list at its root and turns taps into one
 * report to the delegate. A whole person goes straight to pick(), while several phone values first
 * push a second list whose choice ends in pick() too. Both pick() and cancel() set finished_, so
 * whichever comes first settles the outcome.
 */
#include "platform/contacts/ContactPickerViewController.h"

#include "platform/contacts/ContactPickerPeopleList.h"
#include "platform/contacts/ContactPickerPhoneList.h"
#include "platform/screen/BarButtonItem.h"

namespace platform {

std::shared_ptr<ContactPickerViewController> ContactPickerViewController::create(
    std::weak_ptr<ContactPickerDelegate> delegate, Texts texts) {
    // The list needs its callbacks before the picker exists, and the picker needs the list as its
    // root. The callbacks therefore share this holder, filled once the picker is made; its weak
    // pointer avoids an ownership cycle through the list.
    auto weak = std::make_shared<std::weak_ptr<ContactPickerViewController>>();
    ContactPickerPeopleList::Actions actions{
        [weak](const ContactPickerPeopleList::PersonPtr& person) {
            if (auto shown = weak->lock()) shown->pick(*person, ContactPickerDelegate::wholePerson);
        },
        [weak](const ContactPickerPeopleList::PersonPtr& person) {
            if (auto shown = weak->lock()) shown->showPhones(person);
        }};
    auto list = std::make_shared<ContactPickerPeopleList>(texts, std::move(actions));
    std::shared_ptr<ContactPickerViewController> picker(
        new ContactPickerViewController(list, std::move(delegate), std::move(texts)));
    *weak = picker;
    list->setTitle(picker->texts_.title);
    list->navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle(picker->texts_.cancel, BarButtonItem::Style::plain, [weak](BarButtonItem&) {
            if (auto shown = weak->lock()) shown->cancel();
        }));
    return picker;
}

ContactPickerViewController::ContactPickerViewController(std::shared_ptr<ViewController> root,
                                                         std::weak_ptr<ContactPickerDelegate> delegate, Texts texts)
    : NavigationController(std::move(root)), delegate_(std::move(delegate)), texts_(std::move(texts)) {}

// Reported once: a second tap during the dismissal does nothing.
void ContactPickerViewController::pick(const Person& person, int phoneIndex) {
    if (finished_) return;
    // Set before the delegate is called, so a call back into pick() or cancel() from there does
    // nothing.
    finished_ = true;
    // A delegate that is gone gets no report, but the picker is still dismissed.
    if (auto delegate = delegate_.lock()) delegate->contactPickerDidSelectPerson(*this, person, phoneIndex);
    dismissViewControllerAnimated(true);
}

void ContactPickerViewController::cancel() {
    if (finished_) return;
    finished_ = true;
    if (auto delegate = delegate_.lock()) delegate->contactPickerDidCancel(*this);
    dismissViewControllerAnimated(true);
}

void ContactPickerViewController::showPhones(const std::shared_ptr<const Person>& person) {
    std::weak_ptr<ContactPickerViewController> weak =
        std::static_pointer_cast<ContactPickerViewController>(shared_from_this());
    // Capturing the person keeps the record alive for as long as the pushed list can report an
    // index into it.
    auto phones = std::make_shared<ContactPickerPhoneList>(person, [weak, person](int index) {
        if (auto shown = weak.lock()) shown->pick(*person, index);
    });
    phones->setTitle(ContactPickerPeopleList::rowTitle(*person));
    pushViewController(std::move(phones), true);
}

}  // namespace platform
