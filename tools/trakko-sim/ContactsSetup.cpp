/*
 * Obtains the contacts service from the environment's shared objects, supplying a factory that can
 * make it, and points the service at a vCard file in place of its previous source.
 */
#include "ContactsSetup.h"

#include <memory>

#include "platform/Environment.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/contacts/VCardFileSource.h"

namespace sim {

platform::DeviceContacts& deviceContactsOf(platform::Environment& environment) {
    return environment.shared<platform::DeviceContacts>([] { return std::make_unique<platform::DeviceContacts>(); });
}

void useContactsFile(platform::Environment& environment, const std::filesystem::path& file) {
    deviceContactsOf(environment).setSource(std::make_shared<platform::VCardFileSource>(file));
}

}  // namespace sim
