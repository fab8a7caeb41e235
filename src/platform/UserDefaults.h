#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonObjectFile.h"
#include "platform/WriteBehind.h"

namespace platform {

// The user-defaults store: typed values by key, persisted as one JSON object in one file.
//
// Types and how they read back:
// - bool: stored as true/false; reads back from a bool or from the integers 0 and 1 (bools
//   and integers are both numbers on the platform). Any other value reads as absent.
// - integer (int64): reads back from an integer, or from a bool as 0/1; a fractional number
//   reads as absent.
// - double: reads back from any number (not from a bool). Setting NaN or an infinity removes
//   the value, as JSON cannot hold it.
// - string, list of strings: read back only as themselves.
// - date: stored as {"$date": seconds since 1970 as a double}, kept to the microsecond, so
//   that it is never taken for a number or a string.
// A value of any other type reads as absent.
//
// Registered defaults answer for keys without a written value, including keys whose value was
// removed; they are never persisted. Writes stay in memory; synchronize() has them written
// behind, on a worker within the write delay (a burst of changes costs one write), and flush() writes
// at once. Each write replaces the file (mode 0600) atomically, so a crash leaves the old or
// the new file. Unsaved changes are also written when the store is destroyed.
// The file is read once at construction; an unreadable or corrupt file is moved aside and
// reported through the logger, and the store starts empty. Safe to use from any thread.
class UserDefaults {
public:
    using Logger = JsonObjectFile::Logger;
    using Date = std::chrono::system_clock::time_point;

    static constexpr std::chrono::milliseconds defaultWriteDelay{100};

    explicit UserDefaults(std::filesystem::path file, Logger logger = {},
                          std::chrono::milliseconds writeDelay = defaultWriteDelay);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<bool> boolValue(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> doubleValue(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Date> date(const std::string& key) const;
    std::optional<std::vector<std::string>> stringList(const std::string& key) const;
    // The value in its stored JSON form (written, else registered), or null.
    nlohmann::json object(const std::string& key) const;
    // Every written key with its stored value; registered defaults are not included.
    nlohmann::json dictionaryRepresentation() const;

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, std::int64_t value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, std::string value);
    void setDate(const std::string& key, Date value);
    void setStringList(const std::string& key, std::vector<std::string> value);
    void remove(const std::string& key);

    // Adds defaults given in the stored form (an object; dates as dateValue()); a later
    // registration of a key replaces the earlier one.
    void registerDefaults(const nlohmann::json& defaults);

    // Has every value written to the file soon, off the caller's thread; false when the last
    // write failed (reported to the logger; the next synchronize tries again).
    bool synchronize();
    // Writes every unsaved value now; false when the write failed.
    bool flush();
    // How long a synchronize waits for more changes before the file is written.
    void setWriteDelay(std::chrono::milliseconds delay) { writer_.setDelay(delay); }
    // Waits for the write already asked for, without hastening it.
    void waitForPendingWrite() { writer_.waitUntilIdle(); }

    const std::filesystem::path& file() const { return file_.path(); }

    // A date in its stored form.
    static nlohmann::json dateValue(Date value);

private:
    nlohmann::json lookup(const std::string& key) const;
    void write(const std::string& key, nlohmann::json value);
    void save();

    JsonObjectFile file_;
    mutable std::mutex mutex_;
    nlohmann::json values_;
    nlohmann::json registered_ = nlohmann::json::object();
    bool dirty_ = false;
    bool lastWriteFailed_ = false;
    WriteBehind writer_;  // last: it flushes while the rest still lives
};

}  // namespace platform
