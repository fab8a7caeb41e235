#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contacts/Person.h"

namespace platform::VCardPeople {

// The person of one vCard (3.0 or 4.0), parsed by libebook-contacts (opened at the first card);
// none when the text is not a vCard or the library cannot be opened.
std::optional<Person> personFromVCard(const std::string& vcard);

// The vCards of a file's text, each from its BEGIN:VCARD line to its END:VCARD line.
std::vector<std::string> splitCards(std::string_view text);

// Every person of a file's text, in file order; cards that do not parse are left out.
std::vector<Person> peopleFromText(std::string_view text);

}  // namespace platform::VCardPeople
