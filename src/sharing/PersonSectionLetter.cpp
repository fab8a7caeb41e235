/*
 * Picks the first non-empty name in a fixed order and returns its upper-cased first character, or
 * nothing when all five are empty.
 */
#include "sharing/PersonSectionLetter.h"

#include "platform/UnicodeCase.h"

std::optional<std::string> upperCaseFirstLetterInFirstNameOrLastName(const platform::Person& person) {
    for (const std::string* name :
         {&person.firstName, &person.lastName, &person.displayName, &person.middleName, &person.nickname}) {
        if (!name->empty()) return platform::upperCasedFirstCharacter(*name);
    }
    return std::nullopt;
}
