#pragma once

#include <map>
#include <mutex>

#include "platform/Keychain.h"

namespace platform {

// Items kept in memory only; for tests and throw-away runs.
class MemoryKeychain final : public Keychain {
public:
    bool setData(const std::string& key, const std::string& bytes) override;
    std::optional<std::string> data(const std::string& key) const override;
    bool remove(const std::string& key) override;
    bool removeAll() override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> items_;
};

}  // namespace platform
