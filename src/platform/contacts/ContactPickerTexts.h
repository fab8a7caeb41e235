#pragma once

#include <string>

namespace platform {

// What the contact picker says, in the user's language.
struct ContactPickerTexts {
    std::string title = "Kontakter";
    std::string cancel = "Avbryt";
    std::string noAccess = "Appen har ikke tilgang til kontaktene.";
    std::string noContacts = "Ingen kontakter";
};

}  // namespace platform
