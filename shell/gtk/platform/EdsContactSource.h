#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/contacts/ContactSource.h"

namespace platform::gtk {

// The address books of Evolution Data Server: every enabled address book's contacts, each
// converted like a vCard file's. libebook is loaded (in a module of the program's own) the first
// time the service is read, so a start pays nothing for it. When the service does not answer on
// the session bus, or the module cannot be loaded, the vCard file (if any) is read instead.
class EdsContactSource : public ContactSource {
public:
    explicit EdsContactSource(std::optional<std::filesystem::path> fallbackFile);
    ContactsReading read() const override;

    // Whether the sources service of Evolution Data Server runs on the session bus now.
    static bool serviceAnswers();

private:
    ContactsReading readFallback(std::optional<std::string> problem) const;
    std::shared_ptr<const ContactSource> fallback_;
};

}  // namespace platform::gtk
