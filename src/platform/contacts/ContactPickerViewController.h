#pragma once

#include <memory>
#include <string>

#include "platform/contacts/ContactPickerDelegate.h"
#include "platform/contacts/ContactPickerTexts.h"
#include "platform/screen/NavigationController.h"

namespace platform {

// The device's contact picker for phone values, presented modally: the people of the address
// book (asking for the "contacts" permission first while it is not determined), each with its
// phone values under the name. A person with several phone values opens the list of them; one
// with a single value, or none, is picked as a whole. Cancel closes it. Main thread only.
class ContactPickerViewController : public NavigationController {
public:
    using Texts = ContactPickerTexts;

    static std::shared_ptr<ContactPickerViewController> create(std::weak_ptr<ContactPickerDelegate> delegate,
                                                               Texts texts);
    std::string className() const override { return "ContactPickerViewController"; }

    const Texts& texts() const { return texts_; }
    // Reports the pick to the delegate, then dismisses the picker.
    void pick(const Person& person, int phoneIndex);
    void cancel();
    // Shows the phone values of a person who has several.
    void showPhones(const std::shared_ptr<const Person>& person);

private:
    ContactPickerViewController(std::shared_ptr<ViewController> root, std::weak_ptr<ContactPickerDelegate> delegate,
                                Texts texts);

    std::weak_ptr<ContactPickerDelegate> delegate_;
    Texts texts_;
    bool finished_ = false;
};

}  // namespace platform
