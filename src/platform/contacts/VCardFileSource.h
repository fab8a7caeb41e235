#pragma once

#include <filesystem>

#include "platform/contacts/ContactSource.h"

namespace platform {

// Contacts kept in one vCard file. A missing or unreadable file, or one without a single
// vCard, reads as no people with the problem named.
class VCardFileSource : public ContactSource {
public:
    explicit VCardFileSource(std::filesystem::path path) : path_(std::move(path)) {}
    ContactsReading read() const override;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform
