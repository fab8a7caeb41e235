// The login page of the carrier sandbox, driven through a headless web view as the login
// screen does: the form is posted, and the redirect to the app's local address is taken
// over by the delegate.
#if __has_include("sandbox/CarrierSandbox.h")

#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/ProcessPool.h"
#include "sandbox/CarrierSandbox.h"

namespace platform {
namespace {

// GoogleTest builds a fixture object per test, so each test gets a sandbox with an empty request
// record and a pool of its own.
class WebViewSandboxLoginTest : public WebViewFixture {
protected:
    sandbox::CarrierSandbox carrier;
    // Kept by the fixture because the cookie check reads the pool's store after the view has gone
    // idle.
    std::shared_ptr<ProcessPool> pool = std::make_shared<ProcessPool>(env.environment().clock());

    std::string clientId() const { return carrier.settings().at("clients").begin()->at("clientID"); }
    // The state is pasted in without escaping, so pass characters that are plain in a query, such
    // as digits.
    std::string loginAddress(const std::string& state) const {
        return carrier.settings().at("ravnorIDURL").get<std::string>() +
               "/api/oauth/authorizations/new?response_type=code&client_id=" + clientId() +
               "&redirect_uri=http://localhost&state=" + state;
    }
    // Cancels every navigation to the app's local address, as the login screen does.
    void interceptLocalhost() {
        // An address that does not parse is allowed through, like one with another host. The
        // delegate still records a cancelled action, which is how the test can inspect the
        // redirect afterwards.
        delegate->decideAction = [](const NavigationAction& action) {
            const auto address = action.request.parsedURL();
            return address && address->host() == "localhost" ? NavigationActionPolicy::cancel
                                                             : NavigationActionPolicy::allow;
        };
    }
};

TEST_F(WebViewSandboxLoginTest, theLoginFormPostsTheFieldsAndEndsInTheInterceptedRedirect) {
    interceptLocalhost();
    auto view = makeWebView(pool);
    loadAndWait(*view, loginAddress("2718281828"));
    ASSERT_EQ(delegate->count("finish"), 1u);
    // Clearing both lists drops what the first page load left, so that index 0 below is the form
    // post and index 1 the redirect.
    delegate->events.clear();
    delegate->actions.clear();

    ASSERT_TRUE(HeadlessPage(*view).submitForm({{"username", "demo"}, {"password", "demo"}}));
    waitUntilIdle(*view);

    const auto posts = carrier.requests("/id/api/oauth/authorizations");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].formValue("username"), "demo");
    EXPECT_FALSE(posts[0].formValue("password").empty());
    // The test fills in just the user name and password; the client id and state have to come from
    // the page that was opened with them.
    EXPECT_EQ(posts[0].formValue("client_id"), clientId());
    EXPECT_EQ(posts[0].formValue("state"), "2718281828");

    ASSERT_EQ(delegate->actions.size(), 2u);
    EXPECT_EQ(delegate->actions[0].navigationType, NavigationType::formSubmitted);
    const auto redirect = delegate->actions[1].request.parsedURL();
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->host(), "localhost");
    Url::QueryItems items = redirect->queryItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, "code");
    // The code's value is not fixed in advance, so it is checked for being there, whereas the
    // state must return exactly as sent.
    EXPECT_FALSE(items[0].second.empty());
    EXPECT_EQ(items[1], (Url::QueryItem{"state", "2718281828"}));
    // Cancelling the redirect must not be reported as a failure, and no "response" event is
    // expected after the post.
    EXPECT_EQ(delegate->count("fail"), 0u);
    EXPECT_EQ(delegate->count("response"), 0u);

    bool hasSession = false;
    for (const auto& cookie : pool->cookieStore().allCookies()) hasSession |= cookie.name == "_ravnorid_session";
    EXPECT_TRUE(hasSession) << "the session cookie of the redirect hop was not kept";
}

TEST_F(WebViewSandboxLoginTest, wrongCredentialsShowTheLoginPageAgain) {
    interceptLocalhost();
    auto view = makeWebView(pool);
    loadAndWait(*view, loginAddress("1"));
    ASSERT_TRUE(HeadlessPage(*view).submitForm({{"username", "demo"}, {"password", "wrong"}}));
    waitUntilIdle(*view);

    // The events are not cleared here, so the first load counts as one finish and the page shown
    // after the refused post as the second.
    EXPECT_EQ(delegate->count("finish"), 2u);
    // The view stays on the address the form was posted to, without the "/new" it was opened with.
    EXPECT_EQ(view->url(), carrier.settings().at("ravnorIDURL").get<std::string>() + "/api/oauth/authorizations");
    EXPECT_NE(view->title().find("Logg inn"), std::string::npos);
}

}  // namespace
}  // namespace platform

#endif
