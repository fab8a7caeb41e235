#pragma once

#include <optional>
#include <string>

#include "platform/contacts/Person.h"

// The letter a contact is listed under: the first character, upper-cased, of the first name
// that is not empty of first, last, display, middle name and nickname; none without a name.
std::optional<std::string> upperCaseFirstLetterInFirstNameOrLastName(const platform::Person& person);
