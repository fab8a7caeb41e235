/*
 * Keeps written values and registered defaults in two JSON objects behind one mutex and saves the
 * written ones to a file. Getters copy a value through lookup() and then check its type without
 * the lock; setters go through write() or remove(), which mark the store dirty. synchronize() and
 * flush() ask the writer to run save(), which clears that mark and sets it again if the write
 * fails.
 */
#include "platform/UserDefaults.h"

#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

constexpr const char* dateMember = "$date";

// The widest span of seconds that a system_clock time point can hold.
double dateLimitSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<seconds>(system_clock::duration::max()).count());
}

// The JSON library keeps signed and unsigned integers apart, so both are accepted. An unsigned
// value above the int64 range reads as absent instead of turning negative.
std::optional<std::int64_t> asInteger(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

}  // namespace

// Members are built in declaration order, so file_ is ready when values_ loads from it.
UserDefaults::UserDefaults(std::filesystem::path file, Logger logger, std::chrono::milliseconds writeDelay)
    : file_(std::move(file), 0600, std::move(logger)),
      values_(file_.load()),
      writer_(writeDelay, [this] { save(); }) {}

UserDefaults::~UserDefaults() { flush(); }

// Returns a copy, so callers can examine it after the lock is gone. A written value hides a
// registered one even if its type does not suit the getter, which then reports absence.
nlohmann::json UserDefaults::lookup(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto found = values_.find(key); found != values_.end()) return *found;
    if (auto found = registered_.find(key); found != registered_.end()) return *found;
    return nullptr;
}

std::optional<bool> UserDefaults::boolValue(const std::string& key) const {
    nlohmann::json value = lookup(key);
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_number_integer()) return std::nullopt;
    auto number = asInteger(value);
    // An empty optional equals neither 0 nor 1, so an integer too large for int64 falls through to
    // absent.
    if (number == 0) return false;
    if (number == 1) return true;
    return std::nullopt;
}

std::optional<std::int64_t> UserDefaults::integer(const std::string& key) const {
    return asInteger(lookup(key));
}

std::optional<double> UserDefaults::doubleValue(const std::string& key) const {
    nlohmann::json value = lookup(key);
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    nlohmann::json value = lookup(key);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<UserDefaults::Date> UserDefaults::date(const std::string& key) const {
    nlohmann::json value = lookup(key);
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    auto seconds = value.find(dateMember);
    if (seconds == value.end() || !seconds->is_number()) return std::nullopt;
    double count = seconds->get<double>();
    // The range is tested before converting, because a larger count would overflow the clock's
    // duration. A count of 1.5 becomes 1500000 microseconds.
    if (!std::isfinite(count) || std::fabs(count) >= dateLimitSeconds()) return std::nullopt;
    auto micros = std::chrono::microseconds(std::llround(count * 1e6));
    return Date(std::chrono::duration_cast<Date::duration>(micros));
}

std::optional<std::vector<std::string>> UserDefaults::stringList(const std::string& key) const {
    nlohmann::json value = lookup(key);
    if (!value.is_array()) return std::nullopt;
    std::vector<std::string> list;
    list.reserve(value.size());
    for (const auto& item : value) {
        // One item that is not a string makes the whole list absent; no partial list is returned.
        if (!item.is_string()) return std::nullopt;
        list.push_back(item.get<std::string>());
    }
    return list;
}

nlohmann::json UserDefaults::object(const std::string& key) const { return lookup(key); }

nlohmann::json UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void UserDefaults::write(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefaults::setBool(const std::string& key, bool value) { write(key, value); }
void UserDefaults::setInteger(const std::string& key, std::int64_t value) { write(key, value); }
void UserDefaults::setDouble(const std::string& key, double value) {
    if (std::isfinite(value)) {
        write(key, value);
    } else {
        remove(key);  // JSON has no form for it
    }
}
void UserDefaults::setString(const std::string& key, std::string value) { write(key, std::move(value)); }
void UserDefaults::setDate(const std::string& key, Date value) { write(key, dateValue(value)); }

void UserDefaults::setStringList(const std::string& key, std::vector<std::string> value) {
    write(key, std::move(value));
}

void UserDefaults::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Removing a key that has no written value changes nothing in the file, so it does not cause a
    // write.
    if (values_.erase(key) > 0) dirty_ = true;
}

void UserDefaults::registerDefaults(const nlohmann::json& defaults) {
    if (!defaults.is_object()) return;
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults.items()) registered_[key] = value;
}

// The result tells how the last finished save went, not the one requested here, which may still be
// waiting. The lock is released before schedule(), as save() takes the same mutex.
bool UserDefaults::synchronize() {
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) return !lastWriteFailed_;
    }
    writer_.schedule();
    std::lock_guard lock(mutex_);
    return !lastWriteFailed_;
}

// Scheduling first covers changes for which synchronize() was not called. The result is also false
// if another thread wrote a value in the meantime.
bool UserDefaults::flush() {
    writer_.schedule();
    writer_.flush();
    std::lock_guard lock(mutex_);
    return !dirty_ && !lastWriteFailed_;
}

// Copies the values under the lock but writes the file outside it, so readers and setters do not
// wait for the disk. The dirty mark is cleared together with the copy: a change made during the
// write sets it again and is not lost.
void UserDefaults::save() {
    nlohmann::json snapshot;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) return;
        snapshot = values_;
        dirty_ = false;
    }
    std::error_code ignored;
    if (file().has_parent_path()) std::filesystem::create_directories(file().parent_path(), ignored);
    const bool saved = file_.save(snapshot);
    std::lock_guard lock(mutex_);
    lastWriteFailed_ = !saved;
    // The values remain unsaved, so the mark returns and a later request tries again.
    if (!saved) dirty_ = true;
}

nlohmann::json UserDefaults::dateValue(Date value) {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(value.time_since_epoch());
    // The JSON library turns a list of string-and-value pairs into an object, so the doubled
    // braces make one with a single member, as date() requires.
    return {{dateMember, static_cast<double>(micros.count()) / 1e6}};
}

}  // namespace platform
