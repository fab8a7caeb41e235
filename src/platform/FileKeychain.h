#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/JsonObjectFile.h"
#include "platform/Keychain.h"

namespace platform {

// Items kept in "keychain.json" inside a private directory (created with mode 0700 when
// missing); the file is created with mode 0600 and replaced atomically at every change. Values
// are stored as base64 text. A corrupt file is moved aside, reported without its content, and
// the keychain starts empty.
class FileKeychain final : public Keychain {
public:
    using Logger = JsonObjectFile::Logger;

    static constexpr const char* fileName = "keychain.json";

    explicit FileKeychain(std::filesystem::path directory, Logger logger = {});

    bool setData(const std::string& key, const std::string& bytes) override;
    std::optional<std::string> data(const std::string& key) const override;
    bool remove(const std::string& key) override;
    bool removeAll() override;

    const std::filesystem::path& file() const { return file_.path(); }

private:
    using Items = std::map<std::string, std::string>;

    bool store(Items items);

    JsonObjectFile file_;
    mutable std::mutex mutex_;
    Items items_;
};

}  // namespace platform
