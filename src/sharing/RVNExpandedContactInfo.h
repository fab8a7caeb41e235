#pragma once

#include <memory>
#include <string>

#include "platform/contacts/Person.h"

// One e-mail or phone value of a contact, listed under the contact's row.
struct RVNExpandedContactInfo {
    std::shared_ptr<const platform::Person> person;
    std::string contactValue;
};
