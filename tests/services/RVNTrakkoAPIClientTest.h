#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/RVNTrakkoAPIClient.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace trakko_testing {

// A scripted tracking and identity service on 127.0.0.1 with the build settings pointing at it
// ("trakkoURL" ends in the path "/sporing"), and the shared tracking client of a fresh
// environment. Sharing actions are collected.
class TrakkoClientFixture : public ::testing::Test {
protected:
    static constexpr const char* trakkoPath = "/sporing";
    static constexpr const char* tokenPath = "/id/api/oauth/accesstoken";
    static constexpr const char* loggerPath = "/sporing/mobile/logger/iOS/mobile/trakko/log.html";
    static constexpr const char* storedHeader = "Bearer stored-access";

    TrakkoClientFixture();
    ~TrakkoClientFixture() override;

    RVNTrakkoAPIClient& client() { return RVNTrakkoAPIClient::sharedClient(); }

    // A token whose access token is still valid, so that validation answers at once.
    void storeValidToken();
    // An expired token: validation refreshes it at the scripted identity service.
    void storeExpiredToken();

    // Runs the main queue until nothing is due and no transfer is outstanding.
    void settle();

    std::vector<testing_support::RecordedRequest> requestsFor(const std::string& path) const;
    // The single request for a path (a test failure otherwise).
    testing_support::RecordedRequest onlyRequestFor(const std::string& path) const;
    // The lines the remote error log received, without the device token and build prefix.
    std::vector<std::string> remoteLogLines() const;
    // A remote log line as the client writes it for a failed operation.
    static std::string failureLine(const std::string& operation, long status,
                                   const std::optional<std::string>& reason);

    testing_support::LoopbackServer server;
    testing_support::TestEnvironment test;
    std::vector<std::string> debugLines;
    std::vector<std::string> sharingActions;
};

// Every form member of a recorded request, in order, as "name=value" (decoded).
std::vector<std::string> formPairs(const testing_support::RecordedRequest& request);

}  // namespace trakko_testing
