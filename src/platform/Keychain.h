#pragma once

#include <optional>
#include <string>

namespace platform {

// Secret items by key. A value is a byte string (any bytes, held in a std::string). Back ends
// never write a value to a log or an error text. Safe to use from any thread.
class Keychain {
public:
    virtual ~Keychain();

    // False when the item could not be stored; the previous value is then kept.
    virtual bool setData(const std::string& key, const std::string& bytes) = 0;
    virtual std::optional<std::string> data(const std::string& key) const = 0;
    // True when the key is absent afterwards (also when it was never there).
    virtual bool remove(const std::string& key) = 0;
    virtual bool removeAll() = 0;
};

}  // namespace platform
