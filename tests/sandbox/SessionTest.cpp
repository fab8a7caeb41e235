/*
 * Follows a web session from bearer token to logout. An access token buys a start address, opening
 * that address sets the session cookie, and the logout page ends the session on the server. The
 * fixture signs in the demo user before each test, so the tests begin with valid tokens and pass
 * the cookie along themselves.
 */
#include "SandboxTest.h"

namespace sandbox_test {
namespace {

struct SessionTest : SandboxTest {
    // The base class is constructed first, so the sandbox is already answering when this signs in.
    Tokens tokens = client.signIn();

    // Covers the first half of SandboxClient::startSession and stops before the address is opened,
    // so that tests can look at the answer it gives.
    std::string startSessionUri() {
        const auto answer = client.http().Post("/id/api/cookie_tokens",
                                               {{"Authorization", "Bearer " + tokens.accessToken}},
                                               "", "application/x-www-form-urlencoded");
        return jsonOf(answer).value("startSessionUri", "");
    }

    // The address must begin with the base address; an empty one makes substr throw.
    std::string pathOf(const std::string& address) {
        return address.substr(carrier.baseURL().size());
    }
};

TEST_F(SessionTest, cookieTokensAnswersAnAbsoluteStartAddressOfTheIdentityService) {
    const std::string address = startSessionUri();
    // The added "/" makes the match end at a path boundary.
    EXPECT_EQ(address.rfind(carrier.settings()["ravnorIDURL"].get<std::string>() + "/", 0), 0u)
        << address;
}

TEST_F(SessionTest, startAddressSetsAHostOnlySessionCookieAndRedirectsBeforeItsPage) {
    const auto start = client.http().Get(pathOf(startSessionUri()));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->status, 302);
    const std::string cookie = setCookieLine(start, "_ravnorid_session");
    ASSERT_FALSE(cookie.empty());
    // Without a Domain attribute a browser returns the cookie only to the host that set it.
    EXPECT_EQ(cookie.find("Domain"), std::string::npos);
    // The ';' pins the path to the root; "Path=/id;" would not match.
    EXPECT_NE(cookie.find("Path=/;"), std::string::npos);
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);

    std::string location = start->get_header_value("Location");
    // The start address's own redirect counts as the first. If the next page answers 302 and the
    // one after it 200, the count ends at 2, the least accepted below. The limit of 10 ends a
    // redirect loop.
    int redirects = 1;
    int status = 0;
    std::string body;
    for (; redirects < 10; ++redirects) {
        const auto page = client.getWithCookie(location, cookieValueOf(cookie));
        ASSERT_TRUE(page);
        status = page->status;
        body = page->body;
        if (status != 302) break;
        location = page->get_header_value("Location");
    }
    EXPECT_GE(redirects, 2);
    EXPECT_EQ(status, 200);
    EXPECT_NE(body.find("Kari Nordmann"), std::string::npos);
}

TEST_F(SessionTest, startAddressWorksOnlyOnce) {
    const std::string path = pathOf(startSessionUri());
    // The first visit uses the address up, so the second must be refused and set no cookie.
    EXPECT_EQ(client.http().Get(path)->status, 302);
    const auto again = client.http().Get(path);
    EXPECT_EQ(again->status, 400);
    EXPECT_TRUE(setCookieLine(again, "_ravnorid_session").empty());
}

TEST_F(SessionTest, cookieTokensAndProfileNeedAValidBearerToken) {
    for (const char* path : {"/id/api/cookie_tokens", "/id/api/profile"}) {
        for (const httplib::Headers& headers :
             {httplib::Headers{}, httplib::Headers{{"Authorization", "Bearer nonsense"}},
              httplib::Headers{{"Authorization", "Basic " + tokens.accessToken}}}) {
            const auto answer = std::string(path) == "/id/api/profile"
                                    ? client.http().Get(path, headers)
                                    : client.http().Post(path, headers, "", "text/plain");
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 401) << path;
            EXPECT_EQ(jsonOf(answer).value("status", ""), "unauthorized") << path;
            EXPECT_FALSE(jsonOf(answer).value("error_type", "").empty()) << path;
        }
    }
}

TEST_F(SessionTest, profileAnswersTheUsersNameEmailAndPhone) {
    const auto profile = jsonOf(client.getWithBearer("/id/api/profile", tokens.accessToken));
    EXPECT_EQ(profile.value("firstName", ""), "Kari");
    EXPECT_EQ(profile.value("lastName", ""), "Nordmann");
    EXPECT_EQ(profile["email"].value("emailAddress", ""), "kari.nordmann@example.no");
    EXPECT_EQ(profile.value("phone", ""), "+4791234567");

    const Tokens ola = client.signIn("ola");
    const auto withoutEmail = jsonOf(client.getWithBearer("/id/api/profile", ola.accessToken));
    EXPECT_EQ(withoutEmail.value("firstName", ""), "Ola");
    // A missing email is left out of the profile, not sent as null.
    EXPECT_FALSE(withoutEmail.contains("email"));
}

TEST_F(SessionTest, logOutPageEndsTheSessionAndRedirectsToTheAppsLoggedOutAddress) {
    const std::string session = client.startSession(tokens.accessToken);
    ASSERT_FALSE(session.empty());
    // Shows that the session is alive first; otherwise the check after the logout would prove
    // nothing.
    EXPECT_NE(client.getWithCookie("/id/session/done", session)->body.find("Kari"),
              std::string::npos);

    const auto logout = client.getWithCookie("/id/logout/" + clientOf(carrier, "main").id, session);
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->status, 302);
    EXPECT_EQ(logout->get_header_value("Location"), "http://localhost/loggedout");
    const std::string cleared = setCookieLine(logout, "_ravnorid_session");
    EXPECT_EQ(cookieValueOf(cleared), "");
    // An absent cookie line also has an empty value, so this confirms that the answer really
    // expires the cookie.
    EXPECT_NE(cleared.find("Max-Age=0"), std::string::npos);
    // Sends the old cookie again, which shows that the server has ended the session and doesn't
    // rely on the browser to drop the cookie.
    EXPECT_NE(client.getWithCookie("/id/session/done", session)->body.find("Ingen aktiv økt"),
              std::string::npos);
}

// No session cookie is sent either, so the page must also work for a signed-out visitor.
TEST_F(SessionTest, logOutPageOfAnUnknownClientShowsAPageInsteadOfRedirecting) {
    const auto logout = client.http().Get("/id/logout/unknown");
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->status, 200);
    EXPECT_FALSE(logout->has_header("Location"));
    EXPECT_NE(logout->body.find("logget ut"), std::string::npos);
}

}  // namespace
}  // namespace sandbox_test
