#pragma once

#include <string>
#include <vector>

namespace platform {

// One person of the address book, as stored: names (empty when absent), the e-mail values and
// the phone values in the order the record keeps them. Nothing is normalised.
struct Person {
    std::string identifier;
    std::string displayName;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string nickname;
    std::vector<std::string> emails;
    std::vector<std::string> phones;
};

}  // namespace platform
