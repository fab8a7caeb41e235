#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One brand's OAuth client credentials. Both brands' pairs live in the credentials file of the
// bundle that the build setting "oauthClientsFile" names:
// {"main": {"clientID", "clientSecret"}, "sister": {"clientID", "clientSecret"}}.
struct RVNOAuthClientCredentials {
    static constexpr const char* mainBrandKey = "main";
    static constexpr const char* sisterBrandKey = "sister";
    static constexpr const char* clientIDKey = "clientID";
    static constexpr const char* clientSecretKey = "clientSecret";

    std::string clientID;      // 32 lower-case hex digits
    std::string clientSecret;  // 80 lower-case hex digits

    // base64EncodedString of clientID + ":" + clientSecret, for the "Basic" header.
    std::string clientToken() const;

    // One brand's pair from the file's document; absent when it is missing or malformed.
    static std::optional<RVNOAuthClientCredentials> fromDocument(const nlohmann::json& document,
                                                                 bool isVeskoApp);
    // The running brand's pair, chosen by AppConfig's isVeskoApp at every call. The file is read
    // once per environment; a missing or malformed pair is a defect of the build and stops the
    // program.
    static RVNOAuthClientCredentials current();
};
