/*
 * Serves each call from one in-memory map under a mutex, so concurrent calls take turns and
 * readers get their own copy of the bytes.
 */
#include "platform/MemoryKeychain.h"

namespace platform {

bool MemoryKeychain::setData(const std::string& key, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    items_[key] = bytes;
    return true;
}

std::optional<std::string> MemoryKeychain::data(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = items_.find(key);
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

// Removing an absent key also gives true.
bool MemoryKeychain::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    items_.erase(key);
    return true;
}

bool MemoryKeychain::removeAll() {
    std::lock_guard lock(mutex_);
    items_.clear();
    return true;
}

}  // namespace platform
