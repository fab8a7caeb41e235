#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "auth/RVNOAuthClient.h"
#include "platform/Reachability.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace auth_testing {

// Holds a server handler until the test opens it (or a time limit passes).
class Gate {
public:
    void open();
    bool waitOpen(std::chrono::seconds limit);

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A test environment, a scripted identity service on 127.0.0.1 and a client of it.
class OAuthClientFixture : public ::testing::Test {
protected:
    static constexpr const char* tokenPath = "/id/api/oauth/accesstoken";
    static constexpr const char* cookieTokensPath = "/id/api/cookie_tokens";
    static constexpr const char* profilePath = "/id/api/profile";

    OAuthClientFixture();
    ~OAuthClientFixture() override;

    RVNOAuthClientCredentials credentials() const;  // the running brand's
    void useSisterBrand(bool isVeskoApp);

    // A token answer as the identity service sends it; idToken is added when given.
    static nlohmann::json tokenAnswer(const std::string& accessToken, const std::string& refreshToken,
                                      long long expiresIn = 3600,
                                      std::optional<std::string> idToken = std::nullopt);
    // An identity token for the running brand carrying the nonce.
    std::string identityToken(const std::string& nonce) const;

    // Stores a token that expires `lifetime` seconds from now.
    void storeToken(long long lifetime, std::optional<std::string> refreshToken = "refresh-1",
                    std::optional<std::string> idToken = "stored.identity.token");

    void answerTokenRequests(testing_support::LoopbackServer::Handler handler);
    std::vector<testing_support::RecordedRequest> requestsFor(const std::string& path) const;

    // Runs the main queue until nothing is due and no transfer is outstanding.
    void settle();

    // The lines the remote error log received (as the debug log mirrors them).
    std::vector<std::string> remoteLogLines() const;
    const std::vector<std::string>& debugLines() const { return debugLines_; }

    std::vector<std::string> debugLines_;
    Gate gate;  // opened before the server stops, so that no handler waits on
    testing_support::TestEnvironment environment;
    platform::Reachability reachability{platform::NetworkStatus::reachableViaWiFi};
    testing_support::LoopbackServer server;
    std::unique_ptr<RVNOAuthClient> client;
};

}  // namespace auth_testing
