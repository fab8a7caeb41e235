#pragma once

#include <filesystem>

namespace platform {
class DeviceContacts;
class Environment;
}

namespace sim {

// The environment's contacts service.
platform::DeviceContacts& deviceContactsOf(platform::Environment& environment);

// Makes the vCard file the device's address book in the environment (the book reads it each
// time the application reads its contacts).
void useContactsFile(platform::Environment& environment, const std::filesystem::path& file);

}  // namespace sim
