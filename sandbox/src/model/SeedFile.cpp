/*
 * Turns a JSON file into the sandbox's users and parcels, and stops with an exception at the first
 * problem. Each entry is wrapped in an EntryReader, which checks the type of a member as it is
 * read and puts the entry's position in front of its error messages. The conversion functions
 * decide which members are required and which have a default. Rules that span entries, such as
 * unique names and known owners, are checked once both lists are complete, so a caller gets either
 * a whole data set or none.
 */
#include "model/SeedFile.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace sandbox {
namespace {

// Reads the members of one JSON object of the seed file, naming the entry in its errors.
class EntryReader {
  public:
    // Keeps a reference to the JSON entry, so the parsed document must outlive the reader. Nested
    // readers extend `where`, giving messages that start like "seed.json: parcels[2] events[0]".
    EntryReader(const nlohmann::json& entry, std::string where)
        : entry_(entry), where_(std::move(where)) {
        if (!entry_.is_object()) fail("is not an object");
    }

    // A missing member, a null and a value of another type all fail; an empty text passes.
    std::string text(const char* name) const {
        const auto it = entry_.find(name);
        if (it == entry_.end() || !it->is_string())
            fail(std::string("needs a text \"") + name + "\"");
        return it->get<std::string>();
    }

    // The fallback stands in for a missing or null member only. An empty text is kept, and a value
    // of another type still fails in text().
    std::string textOr(const char* name, std::string fallback) const {
        return has(name) ? text(name) : fallback;
    }

    std::optional<std::string> optionalText(const char* name) const {
        return has(name) ? std::optional(text(name)) : std::nullopt;
    }

    // Integers are accepted as well, but a number written as text, such as "1.5", fails.
    double number(const char* name, double fallback) const {
        const auto it = entry_.find(name);
        if (it == entry_.end() || it->is_null()) return fallback;
        if (!it->is_number()) fail(std::string("\"") + name + "\" is not a number");
        return it->get<double>();
    }

    // Treats null as absent, so a seed file may write an optional member as null instead of
    // leaving it out.
    bool has(const char* name) const {
        const auto it = entry_.find(name);
        return it != entry_.end() && !it->is_null();
    }

    // Call has() first: for a missing name, at() throws the JSON library's own exception, without
    // the entry's position.
    const nlohmann::json& member(const char* name) const { return entry_.at(name); }
    const std::string& where() const { return where_; }

    [[noreturn]] void fail(const std::string& problem) const {
        throw std::runtime_error(where_ + " " + problem);
    }

  private:
    const nlohmann::json& entry_;
    std::string where_;
};

// Braced initialisers run from left to right, so when several members are faulty the first in this
// order is the one reported.
SeedUser userOf(const EntryReader& in) {
    UserProfile profile{in.text("username"),
                        in.text("firstName"),
                        in.text("lastName"),
                        in.optionalText("email"),
                        in.text("phone"),
                        in.text("country"),
                        ""};
    // Built after the profile because the default needs the username: "kari" gets "lu-kari".
    profile.locationUserKey = in.textOr("locationUserKey", "lu-" + profile.username);
    if (profile.username.empty()) in.fail("has an empty \"username\"");
    return {std::move(profile), in.text("password")};
}

ParcelPickupPoint pickupPointOf(const EntryReader& in) {
    return {in.text("unitNumber"),    in.text("countryCode"),      in.text("name"),
            in.textOr("address", ""), in.textOr("postalCode", ""), in.textOr("city", ""),
            in.number("latitude", 0), in.number("longitude", 0)};
}

// A parcel without "events" gets an empty list. In an event, the time and description are required
// and the location may be missing.
std::vector<ParcelEvent> eventsOf(const EntryReader& in) {
    std::vector<ParcelEvent> events;
    if (!in.has("events")) return events;
    const auto& list = in.member("events");
    if (!list.is_array()) in.fail("\"events\" is not a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryReader event(list[i], in.where() + " events[" + std::to_string(i) + "]");
        events.push_back(
            {event.text("time"), event.text("description"), event.textOr("location", "")});
    }
    return events;
}

Parcel parcelOf(const EntryReader& in) {
    Parcel parcel;
    parcel.id = in.text("id");
    parcel.owner = in.text("owner");
    // The lookup gives an empty optional for a name it does not know, so it must be tested before
    // it is dereferenced; the status below works the same way.
    const auto direction = directionNamed(in.text("direction"));
    if (!direction) in.fail("has a \"direction\" other than receive or sent");
    parcel.direction = *direction;
    const auto status = statusNamed(in.text("status"));
    if (!status) in.fail("has an unknown \"status\"");
    parcel.status = *status;
    parcel.sender = in.textOr("sender", "");
    parcel.recipient = in.textOr("recipient", "");
    parcel.expected = in.optionalText("expected");
    parcel.events = eventsOf(in);
    if (in.has("pickupPoint")) {
        parcel.pickupPoint =
            pickupPointOf(EntryReader(in.member("pickupPoint"), in.where() + " pickupPoint"));
    }
    parcel.weightKg = in.number("weightKg", 0);
    // Relies on the identifier read above: parcel "P1" without a key gets "uk-P1".
    parcel.userKey = in.textOr("userKey", "uk-" + parcel.id);
    return parcel;
}

// Unlike "events", these lists must be present, though they may be empty. The result refers into
// `root`, which has to stay alive while it is used.
const nlohmann::json& listMember(const nlohmann::json& root, const char* name,
                                 const std::string& file) {
    const auto it = root.find(name);
    if (it == root.end() || !it->is_array()) {
        throw std::runtime_error(file + ": needs a list \"" + name + "\"");
    }
    return *it;
}

// The usernames are gathered in full before the parcels are looked at, because each owner is
// looked up among them. Names are compared exactly, so "Kari" does not own a parcel of "kari".
void checkConsistency(const SeedData& seed, const std::string& file) {
    std::set<std::string> usernames;
    for (const auto& user : seed.users) {
        if (!usernames.insert(user.profile.username).second) {
            throw std::runtime_error(file + ": user \"" + user.profile.username + "\" twice");
        }
    }
    std::set<std::string> ids;
    for (const auto& parcel : seed.parcels) {
        if (!ids.insert(parcel.id).second) {
            throw std::runtime_error(file + ": parcel \"" + parcel.id + "\" twice");
        }
        if (usernames.count(parcel.owner) == 0) {
            throw std::runtime_error(file + ": parcel \"" + parcel.id + "\" has an unknown owner");
        }
    }
}

}  // namespace

SeedData loadSeedFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read seed file " + name);
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object.
    // Broken JSON and a root of another type therefore end in the same error below.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) throw std::runtime_error(name + ": not a JSON object");
    SeedData seed;
    const auto& users = listMember(root, "users", name);
    for (std::size_t i = 0; i < users.size(); ++i) {
        seed.users.push_back(
            userOf(EntryReader(users[i], name + ": users[" + std::to_string(i) + "]")));
    }
    const auto& parcels = listMember(root, "parcels", name);
    for (std::size_t i = 0; i < parcels.size(); ++i) {
        seed.parcels.push_back(
            parcelOf(EntryReader(parcels[i], name + ": parcels[" + std::to_string(i) + "]")));
    }
    checkConsistency(seed, name);
    return seed;
}

}  // namespace sandbox
