/*
 * These tests cover the steps of loading a page one hop at a time. PageRequest::forHop turns a
 * URLRequest into an HTTP request that does not follow redirects, and PageRequest::redirected
 * takes the request and its answer and gives the next request, or nothing when the answer is
 * final. Header-only checks of the media type and of URL schemes complete the set. Nothing is sent
 * over a network: answers are built by hand.
 */
#include <gtest/gtest.h>

#include "platform/net/CookieStore.h"
#include "platform/web/PageRequest.h"

namespace platform {
namespace {

// An empty location adds no header at all, which is how the "noLocation" case is made. The address
// must parse, since the result is dereferenced unchecked.
HttpResponse answer(int status, const std::string& location, const std::string& from) {
    HttpHeaders headers;
    if (!location.empty()) headers.add("Location", location);
    return HttpResponse{status, headers, "", *Url::parse(from)};
}

// The request carries a body, its content type and a credential, so a test can see which of them
// survive a redirect.
URLRequest postTo(const std::string& url) {
    URLRequest request = URLRequest::withURL(url);
    request.method = "POST";
    request.body = "a=1";
    request.headers.set("Content-Type", "application/x-www-form-urlencoded");
    request.headers.set("Authorization", "Bearer t");
    return request;
}

struct RedirectCase {
    const char* name;
    int status;
    const char* location;
    const char* nextURL;  // "" when the answer is no redirect
    const char* nextMethod;
};

void PrintTo(const RedirectCase& c, std::ostream* out) { *out << c.name; }

class PageRedirectTest : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(PageRedirectTest, aRedirectAnswerLeadsToTheNextRequest) {
    const auto& c = GetParam();
    const auto next = PageRequest::redirected(postTo("http://127.0.0.1:1/a/b"), answer(c.status, c.location, "http://127.0.0.1:1/a/b"));
    // No next request is expected here, so the method in the case is not looked at.
    if (std::string(c.nextURL).empty()) {
        EXPECT_FALSE(next);
        return;
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(next->url, c.nextURL);
    EXPECT_EQ(next->method, c.nextMethod);
    // Body and content type go together with the method: a hop turned into GET must lose both, and
    // one that stays POST must keep both.
    EXPECT_EQ(next->body.empty(), std::string(c.nextMethod) == "GET");
    EXPECT_EQ(next->headers.contains("Content-Type"), std::string(c.nextMethod) == "POST");
}

// For a POST, 301, 302 and 303 lead to a GET, while 307 and 308 repeat the POST. The relative "c"
// resolves against /a/b to /a/c. A Location header alone is not enough, as 304 and 200 show, and
// an address with another scheme is passed on unchanged for the caller to deal with. The last
// argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Answers, PageRedirectTest,
    ::testing::Values(RedirectCase{"found", 302, "c", "http://127.0.0.1:1/a/c", "GET"},
                      RedirectCase{"moved", 301, "/c", "http://127.0.0.1:1/c", "GET"},
                      RedirectCase{"seeOther", 303, "http://127.0.0.1:1/x?y=1", "http://127.0.0.1:1/x?y=1", "GET"},
                      RedirectCase{"temporary", 307, "/c", "http://127.0.0.1:1/c", "POST"},
                      RedirectCase{"permanent", 308, "/c", "http://127.0.0.1:1/c", "POST"},
                      RedirectCase{"otherScheme", 302, "tel:+4712345678", "tel:+4712345678", "GET"},
                      RedirectCase{"noLocation", 302, "", "", ""},
                      RedirectCase{"notModified", 304, "/c", "", ""},
                      RedirectCase{"ok", 200, "/c", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageRequestTest, aRedirectToAnotherOriginDropsTheCredentials) {
    const auto sameSite = PageRequest::redirected(postTo("http://127.0.0.1:1/a"), answer(307, "/b", "http://127.0.0.1:1/a"));
    // Both answers are 307, which keeps the method and body, so the lost Authorization header can
    // only be due to the change of origin.
    const auto otherSite = PageRequest::redirected(postTo("http://127.0.0.1:1/a"), answer(307, "http://localhost/?code=1", "http://127.0.0.1:1/a"));
    ASSERT_TRUE(sameSite && otherSite);
    EXPECT_TRUE(sameSite->headers.contains("Authorization"));
    EXPECT_FALSE(otherSite->headers.contains("Authorization"));
}

TEST(PageRequestTest, aHopCarriesThePoolCookiesAndTheUserAgentAndFollowsNothing) {
    VirtualClock clock;
    CookieStore cookies(clock);
    // Path=/ covers /page, so the cookie is sent on the hop, and only as name and value without
    // its attributes.
    cookies.storeSetCookie({"sid=1; Path=/"}, *Url::parse("http://127.0.0.1/"));
    URLRequest request = URLRequest::withURL("http://127.0.0.1/page");
    request.timeoutInterval = 20;
    const auto hop = PageRequest::forHop(request, cookies, "Agent/1");
    // Redirects and error statuses have to come back as ordinary answers, or the caller could not
    // work out the next hop with redirected.
    EXPECT_FALSE(hop.followRedirects);
    EXPECT_TRUE(hop.acceptAnyStatus);
    EXPECT_EQ(hop.timeoutSeconds, 20);
    EXPECT_EQ(hop.headers.value("Cookie"), "sid=1");
    EXPECT_EQ(hop.headers.value("User-Agent"), "Agent/1");
    EXPECT_FALSE(hop.body);
}

struct MimeCase {
    const char* contentType;
    const char* mimeType;
};

void PrintTo(const MimeCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.contentType)); }

class MimeTypeTest : public ::testing::TestWithParam<MimeCase> {};

TEST_P(MimeTypeTest, theMediaTypeIsReadWithoutParameters) {
    HttpHeaders headers;
    // An empty case text stands for a missing header, not for a header with an empty value.
    if (*GetParam().contentType) headers.set("Content-Type", GetParam().contentType);
    EXPECT_EQ(PageRequest::mimeType(headers), GetParam().mimeType);
}

// The type is cut at the semicolon, trimmed and lower-cased. If nothing remains, or there was no
// header, the answer is treated as text/html.
INSTANTIATE_TEST_SUITE_P(Types, MimeTypeTest,
                         ::testing::Values(MimeCase{"text/html; charset=utf-8", "text/html"},
                                           MimeCase{"Application/JSON", "application/json"},
                                           MimeCase{"", "text/html"}, MimeCase{" ; x", "text/html"}));

struct SchemeCase {
    const char* url;
    const char* scheme;
};

void PrintTo(const SchemeCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.url)); }

class URLRequestSchemeTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(URLRequestSchemeTest, theSchemeIsReadFromAnyAddressText) {
    EXPECT_EQ(URLRequest::withURL(GetParam().url).scheme(), GetParam().scheme);
}

// A scheme starts with a letter, may contain a plus sign and comes back in lower case. A slash or
// a digit at the start, nothing before the colon, or no colon at all gives an empty string.
INSTANTIATE_TEST_SUITE_P(Addresses, URLRequestSchemeTest,
                         ::testing::Values(SchemeCase{"about:blank", "about"}, SchemeCase{"JOCKEY://event/1", "jockey"},
                                           SchemeCase{"tel:+47", "tel"}, SchemeCase{"coap+tcp://h", "coap+tcp"},
                                           SchemeCase{"/relative:path", ""}, SchemeCase{"1abc:x", ""},
                                           SchemeCase{":x", ""}, SchemeCase{"", ""}, SchemeCase{"no scheme", ""}));

}  // namespace
}  // namespace platform
