#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/contacts/Person.h"

namespace platform {

// What one reading of a contact store gave: its people, and why it gave none when it could not
// be read (a missing or malformed file, an unreachable service).
struct ContactsReading {
    std::vector<Person> people;
    std::optional<std::string> problem;
};

// Where the device keeps its contacts. read() may run on any thread.
class ContactSource {
public:
    virtual ~ContactSource() = default;
    virtual ContactsReading read() const = 0;
};

}  // namespace platform
