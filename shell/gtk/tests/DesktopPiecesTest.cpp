// The desktop pieces that need no window: the keychain's fallback, the opener's schemes,
// cookie conversions and the network monitor's mapping.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gtk/platform/DesktopOpener.h"
#include "gtk/platform/MonitorReachability.h"
#include "gtk/platform/SecretKeychain.h"
#include "gtk/platform/SoupCookies.h"
#include "platform/FileKeychain.h"
#include "support/TempDir.h"

namespace {

using platform::NetworkStatus;

// Stores and reads a value first and counts the notices afterwards, so a notice repeated on use
// would be caught as well as one missing at creation.
TEST(DesktopKeychain, withoutASecretServiceItFallsBackToThePrivateFileAndSaysSoOnce) {
    // The tests' private session bus has no Secret Service.
    ASSERT_FALSE(platform::gtk::SecretKeychain::serviceReachable());
    testing_support::TempDir directory;
    std::vector<std::string> lines;
    auto keychain = platform::gtk::SecretKeychain::makeDesktopKeychain(
        "org.trakko.test", directory.path() / "Keychain", [&](const std::string& line) { lines.push_back(line); });
    // The cast proves which back end was chosen, and gives access to the file's path for the
    // permission check below.
    auto* file = dynamic_cast<platform::FileKeychain*>(keychain.get());
    ASSERT_NE(file, nullptr);
    // The length is given because of the zero byte: 6 characters, the zero and 5 more make 12.
    // Code that took the value for a C string would return only the first 6.
    ASSERT_TRUE(keychain->setData("oAuthToken", std::string("s3cr3t\0bytes", 12)));
    EXPECT_EQ(keychain->data("oAuthToken"), std::string("s3cr3t\0bytes", 12));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no Secret Service"), std::string::npos);
    // The notice must not carry the stored value.
    EXPECT_EQ(lines[0].find("s3cr3t"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(file->file().c_str(), &status), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// The launcher is replaced by a recorder that reports success, so the result of openURL depends on
// the scheme check and no program is started.
TEST(DesktopOpener, onlySchemesAPageMayHandOutReachTheDesktop) {
    std::vector<std::string> launched;
    platform::gtk::DesktopOpener opener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    // The upper-case scheme shows that case is ignored; a bare path and an empty string have no
    // scheme and are refused.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://example.org/a", true}, {"HTTP://example.org", true}, {"mailto:kari@example.no", true},
        {"tel:+4791234567", true},       {"sms:+4791234567", true},    {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},  {"/usr/bin/xterm", false},    {"trakko://open", false},
        {"", false}};
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(opener.canOpenURL(url), allowed) << url;
        EXPECT_EQ(opener.openURL(url), allowed) << url;
    }
    // Five of the ten addresses are allowed. Had canOpenURL launched them too, there would be ten
    // entries.
    EXPECT_EQ(launched.size(), 5u);
    EXPECT_EQ(opener.opened(), launched);
}

// Sends two cookies through libsoup's type and back, so both directions of the conversion are
// checked against each other.
TEST(SoupCookies, hostOnlyAndDomainCookiesKeepTheirScopeExpiryAndFlags) {
    platform::Cookie domain;
    domain.name = "_ravnorid_session";
    domain.value = "v";
    domain.domain = "example.no";
    domain.hostOnly = false;
    domain.path = "/id";
    domain.secure = true;
    domain.httpOnly = true;
    domain.sameSite = "Lax";
    domain.expires = platform::Cookie::TimePoint{std::chrono::seconds{1'900'000'000}};
    // The second cookie turns round what conversion could lose: host-only instead of domain-wide,
    // no expiry, not secure, no SameSite value.
    platform::Cookie host = domain;
    host.hostOnly = true;
    host.domain = "127.0.0.1";
    host.expires.reset();
    host.secure = false;
    host.sameSite.clear();
    for (const auto& cookie : {domain, host}) {
        SoupCookie* soup = platform::gtk::soupFromCookie(cookie);
        const auto back = platform::gtk::cookieFromSoup(soup);
        // Freed before the assertion, which may leave the test early; the converted cookie must
        // therefore own its strings.
        soup_cookie_free(soup);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->sameIdentity(cookie));
        EXPECT_EQ(back->hostOnly, cookie.hostOnly);
        EXPECT_EQ(back->expires, cookie.expires);
        EXPECT_EQ(back->secure, cookie.secure);
        EXPECT_EQ(back->httpOnly, cookie.httpOnly);
        EXPECT_EQ(back->value, cookie.value);
    }
}

// The first argument says whether there is a network, the second whether it is metered. Without a
// network the second has no effect.
TEST(MonitorReachability, noNetworkIsUnreachableAndAMeteredOneCellular) {
    using platform::gtk::MonitorReachability;
    EXPECT_EQ(MonitorReachability::statusOf(false, false), NetworkStatus::notReachable);
    EXPECT_EQ(MonitorReachability::statusOf(false, true), NetworkStatus::notReachable);
    EXPECT_EQ(MonitorReachability::statusOf(true, true), NetworkStatus::reachableViaWWAN);
    EXPECT_EQ(MonitorReachability::statusOf(true, false), NetworkStatus::reachableViaWiFi);
}

}  // namespace
