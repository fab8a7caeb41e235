#pragma once

#include <memory>

#include "app/RVNRequestInterception.h"
#include "platform/net/RequestInterceptor.h"
#include "services/TestEnvironmentSettings.h"

// The test environment's request interception: in a test-environment build, every request of
// the loading system except those to the analytics host carries the stored push token as
// "X-Device-Id" (redirected requests too), and basic-authentication challenges on the
// protected send pages are answered with the test credential.
class BasicAuthenticationProtocol final : public RVNRequestInterception {
public:
    static constexpr const char* handledMark = "BasicAuthenticationProtocolAlreadyHandled";
    static constexpr const char* deviceHeader = "X-Device-Id";

    static void install();

    // Registers the interceptor with the loading system when the build is a test environment.
    void start() override;

    static platform::RequestInterceptor::Rules rulesFor(const TestEnvironmentSettings& settings);
};
