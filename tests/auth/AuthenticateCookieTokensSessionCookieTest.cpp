// The native check for the identity service's session cookie.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/BuildSettings.h"
#include "auth/SessionCookie.h"
#include "platform/Bundle.h"
#include "platform/net/CookieStore.h"
#include "support/TestEnvironment.h"

namespace {

// Sets no expiry. The test that needs a lasting cookie fills in expires itself.
platform::Cookie cookie(std::string name, std::string domain) {
    platform::Cookie made;
    made.name = std::move(name);
    made.value = "v";
    made.domain = std::move(domain);
    return made;
}

TEST(AuthenticateCookieTokensSessionCookie, matchesTheNameAndDomainWithoutRegardToCaseInTheCookieOnly) {
    struct Case {
        const char* name;
        platform::Cookie stored;
        std::optional<std::string> setting;
        bool found;
    };
    // Two rows fix the asymmetry: a stored ID.Example.no matches the setting id.example.no, but a
    // setting of ID.example.no does not match even a lower-case cookie, so the setting has to be
    // given in lower case. The parent domain example.no does not stand in for id.example.no, and a
    // name that merely begins with the right one is refused.
    const std::vector<Case> cases = {
        {"exact", cookie("_ravnorid_session", "id.example.no"), "id.example.no", true},
        {"capital name", cookie("_RAVNORID_SESSION", "id.example.no"), "id.example.no", true},
        {"capital domain", cookie("_ravnorid_session", "ID.Example.no"), "id.example.no", true},
        {"setting with capitals", cookie("_ravnorid_session", "id.example.no"), "ID.example.no", false},
        {"other domain", cookie("_ravnorid_session", "other.example.no"), "id.example.no", false},
        {"parent domain", cookie("_ravnorid_session", "example.no"), "id.example.no", false},
        {"other name", cookie("_ravnorid_sessions", "id.example.no"), "id.example.no", false},
        {"no setting", cookie("_ravnorid_session", "id.example.no"), std::nullopt, false},
    };
    testing_support::TestEnvironment environment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new store, so that a cookie left by an earlier row cannot make a later
        // one match.
        platform::CookieStore store(environment.environment().clock());
        store.setCookie(c.stored);
        EXPECT_EQ(rvn_hasSessionCookie(store, c.setting), c.found);
    }
}

TEST(AuthenticateCookieTokensSessionCookie, aCookieThatExpiresLaterCountsLikeASessionCookie) {
    testing_support::TestEnvironment environment;
    platform::CookieStore store(environment.environment().clock());
    auto lasting = cookie("_ravnorid_session", "id.example.no");
    // The expiry is reckoned from the clock the store was given, so it lies an hour ahead of the
    // store's own time whatever the wall clock says.
    lasting.expires = environment.environment().clock().date() + std::chrono::hours(1);
    store.setCookie(lasting);
    EXPECT_TRUE(rvn_hasSessionCookie(store, std::string("id.example.no")));
}

TEST(AuthenticateCookieTokensSessionCookie, theSharedStoreIsAskedWithTheBuildSettingsDomain) {
    testing_support::TestEnvironment environment;
    environment.environment().bundle().setInfoDictionaryOverride(BuildSettings::ravnorIdCookieDomain, "id.example.no");
    EXPECT_FALSE(rvn_hasSessionCookie());
    // A cookie with the right name but another domain goes in first. The answer stays false, so
    // the domain read from the settings is compared here too.
    environment.environment().sharedCookieStore().setCookie(cookie("_ravnorid_session", "other.example.no"));
    EXPECT_FALSE(rvn_hasSessionCookie());
    environment.environment().sharedCookieStore().setCookie(cookie("_Ravnorid_Session", "id.example.no"));
    EXPECT_TRUE(rvn_hasSessionCookie());
}

}  // namespace
