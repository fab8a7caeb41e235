#include "ContactsSetup.h"

#include <memory>

#include "platform/Environment.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/contacts/VCardFileSource.h"

namespace sim {

void useContactsFile(platform::Environment& environment, const std::filesystem::path& file) {
    auto& contacts = environment.shared<platform::DeviceContacts>([] { return std::make_unique<platform::DeviceContacts>(); });
    contacts.setSource(std::make_shared<platform::VCardFileSource>(file));
}

}  // namespace sim
