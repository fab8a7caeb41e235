/*
 * Drives the login and registration pages over HTTP and checks their forms, redirects, cookies and
 * refusals. A test either lets client.logIn do the whole exchange or does it by hand: get the
 * login page, collect its hidden fields, add the typed ones and post the form. loginPagePath
 * builds the address for the requests made by hand, and registerLinkOf finds the link that leads
 * on from the login page to registration.
 */
#include <regex>

#include "SandboxTest.h"

namespace sandbox_test {
namespace {

using IdentityLoginTest = SandboxTest;

// The values are joined without percent-encoding, so callers must pass text that can stand in a
// query as it is. Tests look for the fixed state of 99 again in the hidden fields and in the final
// redirect.
std::string loginPagePath(const std::string& clientId, const std::string& redirect,
                          const std::string& responseType = "code") {
    return "/id/api/oauth/authorizations/new?response_type=" + responseType +
           "&client_id=" + clientId + "&redirect_uri=" + redirect + "&state=99";
}

TEST_F(IdentityLoginTest, loginPageIsAPlainFormWithTheLoginParametersAndARegisterLink) {
    const auto page =
        client.http().Get(loginPagePath(clientOf(carrier, "main").id, "http://localhost"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<form method=\"post\" action=\"/id/"), std::string::npos);
    EXPECT_NE(page->body.find("name=\"username\""), std::string::npos);
    EXPECT_NE(page->body.find("name=\"password\""), std::string::npos);
    EXPECT_NE(page->body.find("class=\"js-register-link\""), std::string::npos);
    EXPECT_NE(page->body.find("/static/carrier.css"), std::string::npos);
    // Comparing the whole list also catches a hidden field too many, which separate searches would
    // miss.
    const Fields hidden = hiddenFields(page->body);
    EXPECT_EQ(hidden, (Fields{{"response_type", "code"},
                              {"client_id", clientOf(carrier, "main").id},
                              {"redirect_uri", "http://localhost"},
                              {"state", "99"}}));
}

TEST_F(IdentityLoginTest, correctLoginSetsAHostOnlySessionCookieAndRedirectsWithCodeAndState) {
    const LoginRedirect login = client.logIn("demo", "demo", "4021");
    EXPECT_EQ(login.status, 302);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(login.location.rfind("http://localhost/?", 0), 0u) << login.location;
    EXPECT_FALSE(login.code.empty());
    EXPECT_EQ(login.state, "4021");
    EXPECT_FALSE(login.sessionCookie.empty());
}

TEST_F(IdentityLoginTest, sessionCookieOfALoginHasNoDomainAndIsHttpOnlyForTheWholeHost) {
    const ClientPair main = clientOf(carrier, "main");
    const auto form = client.http().Get(loginPagePath(main.id, "http://localhost"));
    Fields fields = hiddenFields(form->body);
    // The hidden fields go back along with the typed ones, because the post has to carry the
    // client, redirect and state of the page it came from.
    fields.insert(fields.end(), {{"username", "demo"}, {"password", "demo"}});
    const auto answer = client.http().Post("/id/api/oauth/authorizations", formBody(fields),
                                           "application/x-www-form-urlencoded");
    const std::string cookie = setCookieLine(answer, "_ravnorid_session");
    // Without a Domain attribute a browser returns the cookie only to the host that set it. The
    // semicolon in "Path=/;" rules out a longer path such as /id, which would keep the cookie from
    // the host's other pages.
    EXPECT_EQ(cookie.find("Domain"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("Path=/;"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
}

TEST_F(IdentityLoginTest, wrongPasswordShowsTheFormAgainWithANorwegianErrorAndNoCookie) {
    const LoginRedirect login = client.logIn("demo", "feil");
    // A refused login is answered with 200 and the form itself, so 302 is what marks success.
    EXPECT_EQ(login.status, 200);
    EXPECT_TRUE(login.location.empty());
    EXPECT_TRUE(login.sessionCookie.empty());
    EXPECT_NE(login.body.find("Feil brukernavn eller passord"), std::string::npos);
    EXPECT_NE(login.body.find("value=\"demo\""), std::string::npos)
        << "the username stays filled in";
}

TEST_F(IdentityLoginTest, typedUsernameIsEscapedWhenTheFormIsShownAgain) {
    // The leading quote and bracket would close the value attribute if they were echoed raw. The
    // first search rules out live markup, and the second shows that the typed text is still there
    // in escaped form.
    const LoginRedirect login = client.logIn("\"><script>alert(1)</script>", "x");
    EXPECT_EQ(login.status, 200);
    EXPECT_EQ(login.body.find("<script>alert(1)"), std::string::npos);
    EXPECT_NE(login.body.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
}

TEST_F(IdentityLoginTest, unknownUserIsRefusedLikeAWrongPassword) {
    const LoginRedirect login = client.logIn("ingen", "demo");
    EXPECT_EQ(login.status, 200);
    // The text is the same as for a wrong password, as a different one would tell which usernames
    // exist.
    EXPECT_NE(login.body.find("Feil brukernavn eller passord"), std::string::npos);
}

TEST_F(IdentityLoginTest, loginPageRefusesUnknownClientsForeignRedirectsAndOtherResponseTypes) {
    const std::string main = clientOf(carrier, "main").id;
    // Each path spoils one parameter: an unknown client, a foreign host, a host that merely begins
    // with localhost, and another response type. The third would get through if the redirect were
    // compared by prefix.
    for (const std::string& path :
         {loginPagePath("0123456789abcdef0123456789abcdef", "http://localhost"),
          loginPagePath(main, "http://evil.example"), loginPagePath(main, "http://localhost.evil"),
          loginPagePath(main, "http://localhost", "token")}) {
        const auto page = client.http().Get(path);
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->status, 400) << path;
        // A refusal must not be delivered by redirect, since the address to redirect to may be the
        // very thing refused.
        EXPECT_FALSE(page->has_header("Location")) << path;
    }
}

TEST_F(IdentityLoginTest, postedFormCannotRedirectElsewhereEvenWithCorrectCredentials) {
    // Posts without fetching the login page first, so the redirect has to be checked again when
    // the form arrives. The correct credentials rule out a failed login as the cause of the 400.
    const Fields fields = {{"response_type", "code"},
                           {"client_id", clientOf(carrier, "main").id},
                           {"redirect_uri", "http://evil.example"},
                           {"state", "1"},
                           {"username", "demo"},
                           {"password", "demo"}};
    const auto answer = client.http().Post("/id/api/oauth/authorizations", formBody(fields),
                                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_FALSE(answer->has_header("Location"));
    EXPECT_TRUE(setCookieLine(answer, "_ravnorid_session").empty());
}

TEST_F(IdentityLoginTest, sisterBrandLoginPageCarriesTheSisterBrand) {
    // Only the client id differs from a request for the main brand, so the brand on the page has
    // to follow from it.
    const auto page =
        client.http().Get(loginPagePath(clientOf(carrier, "sister").id, "http://localhost"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Vesko ID"), std::string::npos);
}

TEST_F(IdentityLoginTest, passwordsOfPostedFormsAreNotKeptInTheRequestRecord) {
    client.logIn("demo", "demo");
    const auto posts = carrier.requests("/id/api/oauth/authorizations");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].formValue("username"), "demo");
    EXPECT_EQ(posts[0].formValue("password"), "***");
    // The raw body is checked as well, since masking just the parsed value would leave the
    // password in the text.
    EXPECT_EQ(posts[0].body.find("password=demo"), std::string::npos);
}

// Gives the address of the register link, or an empty string when the page has none. The pattern
// needs the class attribute directly before href.
std::string registerLinkOf(const std::string& html) {
    static const std::regex kLink(R"re(class="js-register-link" href="([^"]*)")re");
    std::smatch match;
    if (!std::regex_search(html, match, kLink)) return {};
    // In HTML the & between parameters is written as &amp;amp; and must be turned back before the
    // link can be requested.
    return std::regex_replace(match[1].str(), std::regex("&amp;"), "&");
}

// Goes from the login page to the registration page by its link, so the login parameters have to
// survive both steps: the state of 99 given to the first page must come back in the last redirect.
TEST_F(IdentityLoginTest, registrationFromTheLoginPageCreatesAUserAndReturnsToTheApp) {
    const auto login =
        client.http().Get(loginPagePath(clientOf(carrier, "main").id, "http://localhost"));
    const std::string link = registerLinkOf(login->body);
    ASSERT_FALSE(link.empty());
    const auto page = client.http().Get(link);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    Fields fields = hiddenFields(page->body);
    fields.insert(fields.end(), {{"firstName", "Nina"},
                                 {"lastName", "Berg"},
                                 {"email", ""},
                                 {"phone", "+4790011223"},
                                 {"username", "nina"},
                                 {"password", "hemmelig"}});
    const auto answer = client.http().Post("/id/registration", formBody(fields),
                                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 302);
    const std::string location = answer->get_header_value("Location");
    EXPECT_FALSE(queryParameter(location, "code").empty());
    EXPECT_EQ(queryParameter(location, "state"), "99");
    // A fresh login shows that the new user was stored and not merely let through once.
    EXPECT_EQ(client.logIn("nina", "hemmelig").status, 302);
}

TEST_F(IdentityLoginTest, registrationRefusesIncompleteOrTakenDetails) {
    const Fields valid = {{"firstName", "Nina"},
                          {"lastName", "Berg"},
                          {"phone", "+4790011223"},
                          {"username", "nina"},
                          {"password", "hemmelig"}};
    // Each case overwrites one field of the valid details and expects a fragment of the message
    // about that field. The number 90011223 has no country code and +4990011223 has one other than
    // +47, yet both get the message about the country code.
    const struct {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"username", "demo", "allerede i bruk"}, {"phone", "90011223", "landskode"},
        {"phone", "+4990011223", "landskode"},   {"firstName", "", "fornavn"},
        {"password", "abc", "minst 4 tegn"},     {"username", "a b", "Brukernavnet"},
    };
    for (const auto& c : cases) {
        Fields fields = valid;
        for (auto& [name, value] : fields) {
            if (name == c.field) value = c.value;
        }
        const auto answer = client.http().Post("/id/registration", formBody(fields),
                                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << c.field << "=" << c.value;
        EXPECT_NE(answer->body.find(c.message), std::string::npos) << c.field << "=" << c.value;
        EXPECT_TRUE(setCookieLine(answer, "_ravnorid_session").empty());
    }
}

}  // namespace
}  // namespace sandbox_test
