#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/RequestHeaders.h"

namespace sandbox {

// One OAuth client of the identity service: the main brand's or the sister brand's app.
struct OAuthClient {
    std::string brand;  // "main" or "sister"
    std::string clientId;
    std::string clientSecret;
};

// The OAuth clients the identity service accepts, read from the client's credentials file.
class ClientRegistry {
  public:
    // Reads {"main": {"clientID", "clientSecret"}, "sister": {...}}; throws std::runtime_error
    // naming the file when it cannot be read or lacks a member.
    static ClientRegistry fromFile(const std::filesystem::path& file);

    std::optional<OAuthClient> find(const std::string& clientId) const;
    // The client whose identifier and secret both match.
    std::optional<OAuthClient> authenticate(const BasicCredentials& credentials) const;
    // {"main": {"clientID", "clientSecret"}, "sister": {...}}
    nlohmann::json toJson() const;

  private:
    std::vector<OAuthClient> clients_;
};

}  // namespace sandbox
