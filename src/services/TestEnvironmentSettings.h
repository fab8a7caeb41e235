#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/RequestInterceptor.h"

// The test environment's build settings: whether this build talks to the test environment
// (an address of the ".qa." kind, or the switch for a local stand-in of it), the host of the
// usage-analytics service, and the shared credential with the send-page address fragments it
// answers for. "testEnvironment" is a dictionary {"username", "password",
// "protectedAddressFragments": [..]}.
struct TestEnvironmentSettings {
    static constexpr const char* testEnvironmentKey = "testEnvironment";
    static constexpr const char* testEnvironmentActiveKey = "testEnvironmentActive";
    static constexpr const char* analyticsHostKey = "analyticsHost";
    static constexpr const char* marker = ".qa.";

    bool active = false;
    std::string analyticsHost;
    std::optional<platform::BasicCredential> credential;
    std::vector<std::string> protectedAddressFragments;

    static TestEnvironmentSettings fromBuildSettings();
    // The credential and fragments of a "testEnvironment" value; anything malformed gives none.
    static void readTestEnvironment(const nlohmann::json& value, TestEnvironmentSettings& into);
};
