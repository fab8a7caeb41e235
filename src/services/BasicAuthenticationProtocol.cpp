/*
 * Turns the test-environment settings into interception rules; start reads those settings itself
 * and registers an interceptor only when they are active.
 */
#include "services/BasicAuthenticationProtocol.h"

#include "app/SettingsStore.h"
#include "platform/net/RequestInterception.h"
#include "services/DebugLog.h"

void BasicAuthenticationProtocol::install() {
    RVNRequestInterception::install(std::make_unique<BasicAuthenticationProtocol>());
}

platform::RequestInterceptor::Rules BasicAuthenticationProtocol::rulesFor(const TestEnvironmentSettings& settings) {
    platform::RequestInterceptor::Rules rules;
    rules.handledMark = handledMark;
    rules.headerName = deviceHeader;
    // A callback rather than a value: the token is read from the store at each call, so one saved
    // after the interceptor was registered is still picked up.
    rules.headerValue = [] { return SettingsStore::rvn_deviceToken(); };
    rules.untouchedHost = settings.analyticsHost;
    rules.protectedFragments = settings.protectedAddressFragments;
    rules.credential = settings.credential;
    return rules;
}

void BasicAuthenticationProtocol::start() {
    RVN_DLOG("%s", __func__);
    const auto settings = TestEnvironmentSettings::fromBuildSettings();
    if (!settings.active) return;
    platform::RequestInterception::registerInterceptor(std::make_shared<platform::RequestInterceptor>(rulesFor(settings)));
}
