/*
 * Loads the OAuth clients from a JSON file and looks them up by identifier or by full credentials.
 * Loading is all or nothing: a missing brand or an empty member throws, so a registry from
 * fromFile holds both brands with non-empty texts. The lookups return copies and leave the list
 * unchanged.
 */
#include "core/ClientRegistry.h"

#include <fstream>
#include <stdexcept>

#include "crypto/Secrets.h"

namespace sandbox {
namespace {

std::string memberText(const nlohmann::json& object, const char* name,
                       const std::filesystem::path& file, const std::string& brand) {
    const auto it = object.find(name);
    // The order matters: the iterator is read only once it is known to be valid, and the text only
    // once it is known to be a string.
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw std::runtime_error(file.string() + ": \"" + brand + "\" has no text \"" + name +
                                 "\"");
    }
    return it->get<std::string>();
}

}  // namespace

ClientRegistry ClientRegistry::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
    // so the next check covers both broken JSON and JSON of another type.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) throw std::runtime_error(file.string() + " is not a JSON object");
    ClientRegistry registry;
    // Both brands are required, and other members of the file are ignored.
    for (const char* brand : {"main", "sister"}) {
        const auto entry = json.find(brand);
        if (entry == json.end() || !entry->is_object()) {
            throw std::runtime_error(file.string() + " has no client \"" + brand + "\"");
        }
        registry.clients_.push_back({brand, memberText(*entry, "clientID", file, brand),
                                     memberText(*entry, "clientSecret", file, brand)});
    }
    return registry;
}

std::optional<OAuthClient> ClientRegistry::find(const std::string& clientId) const {
    for (const auto& client : clients_) {
        if (client.clientId == clientId) return client;
    }
    return std::nullopt;
}

// The Basic user name is compared with the client identifier and the password with its secret;
// both must belong to the same entry.
std::optional<OAuthClient> ClientRegistry::authenticate(const BasicCredentials& credentials) const {
    for (const auto& client : clients_) {
        if (constantTimeEquals(client.clientId, credentials.username) &&
            constantTimeEquals(client.clientSecret, credentials.password)) {
            return client;
        }
    }
    return std::nullopt;
}

// Gives the shape that fromFile reads, secrets included, so the output is as confidential as the
// file.
nlohmann::json ClientRegistry::toJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& client : clients_) {
        json[client.brand] = {{"clientID", client.clientId}, {"clientSecret", client.clientSecret}};
    }
    return json;
}

}  // namespace sandbox
