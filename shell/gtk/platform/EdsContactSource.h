#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/contacts/ContactSource.h"

namespace platform::gtk {

// The address books of Evolution Data Server, read through libebook: every enabled address
// book's contacts, each converted like a vCard file's. When the service does not answer on the
// session bus, the vCard file (if any) is read instead.
class EdsContactSource : public ContactSource {
public:
    explicit EdsContactSource(std::optional<std::filesystem::path> fallbackFile);
    ContactsReading read() const override;

    // Whether the sources service of Evolution Data Server runs on the session bus now.
    static bool serviceAnswers();

private:
    ContactsReading readService() const;
    std::shared_ptr<const ContactSource> fallback_;
};

}  // namespace platform::gtk
