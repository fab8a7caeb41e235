/*
 * Sets up and takes down the environment that the GTK platform tests run in, and records what a
 * web view reports. The constructor makes the environment, then a loop source on its main queue,
 * then installs the WebKit backend for web views made later. Tests start some work and call
 * runUntil, which turns the loop so that callbacks can arrive. The recording delegate notes each
 * callback in one list of calls and answers the policy questions at once, so a test can check the
 * order afterwards.
 */
#include "GtkPlatformFixture.h"

#include "gtk/platform/WebKitEngine.h"
#include "platform/net/CookieStore.h"
#include "platform/web/WebViewBackendFactory.h"

namespace gtk_testing {

GtkPlatformFixture::GtkPlatformFixture() {
    platform::Environment::Options options;
    options.clock = std::make_shared<platform::RealClock>();
    environment = std::make_unique<platform::Environment>(std::move(options));
    loop = std::make_unique<platform::gtk::MainLoopSource>(environment->mainQueue());
    platform::WebViewBackendFactory::current().install(platform::gtk::WebKitEngine::maker());
}

GtkPlatformFixture::~GtkPlatformFixture() {
    // Let WebKit's last callbacks arrive while the loop still runs them.
    runUntil([] { return false; }, 0.05);
    // The loop source was built on the environment's main queue, so it has to go first.
    loop.reset();
    environment.reset();
}

bool GtkPlatformFixture::runUntil(const std::function<bool()>& condition, double seconds) {
    // Returns whether the condition held within the time, so a false condition serves as a plain
    // wait.
    return loop->iterateUntil(condition, seconds);
}

std::shared_ptr<platform::WebView> GtkPlatformFixture::makeWebView(platform::WebViewConfiguration configuration) {
    return std::make_shared<platform::WebView>(std::move(configuration), platform::Rect{0, 0, 320, 480});
}

void RecordingDelegate::decidePolicyForNavigationAction(platform::WebView&, const platform::NavigationAction& action,
                                                        std::function<void(platform::NavigationActionPolicy)> decide) {
    actions.push_back(action);
    calls.push_back("action " + action.request.url);
    // Recorded before deciding, so a cancelled action is listed too. The answer is given within
    // the callback, so navigation never waits on the test.
    decide(allowAction(action) ? platform::NavigationActionPolicy::allow : platform::NavigationActionPolicy::cancel);
}

void RecordingDelegate::decidePolicyForNavigationResponse(platform::WebView&, const platform::NavigationResponse& response,
                                                          std::function<void(platform::NavigationResponsePolicy)> decide) {
    responses.push_back(response);
    calls.push_back("response " + std::to_string(response.statusCode));
    decide(allowResponses ? platform::NavigationResponsePolicy::allow : platform::NavigationResponsePolicy::cancel);
}

void RecordingDelegate::didFinishNavigation(platform::WebView& webView) {
    calls.push_back("finish");
    // Names are copied now because the store may change later. They are appended, so a second
    // finished page adds to the first page's names.
    for (const auto& cookie : webView.processPool().cookieStore().allCookies()) cookiesAtFinish.push_back(cookie.name);
    finished = true;
}

void RecordingDelegate::didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) {
    calls.push_back("failProvisional " + std::to_string(error.code));
    // Keeps only the latest error, while calls keeps them all.
    failure = error;
}

void RecordingDelegate::didFailNavigation(platform::WebView&, const platform::Error& error) {
    calls.push_back("fail " + std::to_string(error.code));
    failure = error;
}

}  // namespace gtk_testing
