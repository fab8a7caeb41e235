#pragma once

#include "platform/contacts/Person.h"

namespace platform {

class ContactPickerViewController;

// What the contact picker tells the screen that presented it. The picker dismisses itself
// after either call.
class ContactPickerDelegate {
public:
    // The person picked, with the index of the phone value picked, or -1 when the person was
    // picked as a whole (a person with one phone value or none).
    static constexpr int wholePerson = -1;

    virtual ~ContactPickerDelegate() = default;
    virtual void contactPickerDidSelectPerson(ContactPickerViewController& picker, const Person& person,
                                              int phoneIndex) = 0;
    virtual void contactPickerDidCancel(ContactPickerViewController& picker) { (void)picker; }
};

}  // namespace platform
