/*
 * Builds the navigation stack that the web screen tests act on. SetUp registers scene factories
 * and segues and then opens one page; showStack puts named screens in a window around that page's
 * web view, and the screens record the button actions they receive. TearDown undoes this in
 * reverse and leaves the server to the base fixture.
 */
#include "WebStackTest.h"

#include "web/RVNCustomActionBarButtonItem.h"

namespace web_test {
namespace {

// Gives "?" for a bar button of another class, so an unexpected sender shows up as a failed
// comparison and not as a crash.
std::string describe(platform::BarButtonItem& sender) {
    auto* item = dynamic_cast<RVNCustomActionBarButtonItem*>(&sender);
    return item ? item->argument() + "/" + item->callbackEvent() : "?";
}

}  // namespace

void TestWebScreen::performButtonAction(platform::BarButtonItem& sender) { performed.push_back(describe(sender)); }

void TestWebScreen::cancelButtonAction(platform::BarButtonItem& sender) { cancelled.push_back(describe(sender)); }

void WebStackTest::SetUp() {
    WebShellTest::SetUp();
    for (const char* scene : {"web", "profile"}) {
        // The factory runs after this loop has ended, so scene is captured by value; it points to
        // a string literal, which stays valid.
        storyboard->addScene(scene, [scene] {
            auto screen = std::make_shared<TestWebScreen>();
            screen->name = "pushed";
            screen->profile = std::string(scene) == "profile";
            return screen;
        });
    }
    RVNSharedWebViewController::addWebViewSegues(*storyboard, "web");
    // Screens pushed from the profile scene are plain web screens.
    storyboard->addSegue("profile", RVNSharedWebViewController::webviewPushSegue,
                         {"web", platform::StoryboardSegue::Kind::push, {}});
    storyboard->addSegue("profile", RVNSharedWebViewController::doubleWebViewSegue,
                         {"web", platform::StoryboardSegue::Kind::push, {}});
    hosted = openPage();
}

void WebStackTest::TearDown() {
    endTransitions();
    // Null in a test that never called showStack.
    if (navigation) {
        for (const auto& screen : navigation->viewControllers()) {
            if (auto* web = dynamic_cast<TestWebScreen*>(screen.get())) web->setWebView(nullptr);
        }
    }
    if (hosted.webView) hosted.webView->removeFromSuperview();
    // openPage stored a second copy in pages, which the base TearDown releases.
    hosted = {};
    WebShellTest::TearDown();
}

std::shared_ptr<TestWebScreen> WebStackTest::makeScreen(const std::string& name, const std::string& scene) {
    // The cast succeeds because both scene factories make a TestWebScreen.
    auto screen = std::dynamic_pointer_cast<TestWebScreen>(storyboard->instantiateViewControllerWithIdentifier(scene));
    screen->name = name;
    screen->navigationItem().setTitle(name);
    return screen;
}

std::vector<std::shared_ptr<TestWebScreen>> WebStackTest::showStack(const std::vector<std::string>& names,
                                                                    const std::string& rootScene) {
    std::vector<std::shared_ptr<TestWebScreen>> made;
    std::vector<std::shared_ptr<platform::ViewController>> stack;
    for (const auto& name : names) {
        // Only the first screen uses rootScene; those above it are web scenes.
        made.push_back(makeScreen(name, made.empty() ? rootScene : "web"));
        made.back()->setWebView(hosted.webView);
        stack.push_back(made.back());
    }
    // Needs at least one name, because front() on an empty vector is undefined.
    navigation = std::make_shared<platform::NavigationController>(stack.front());
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    navigation->setViewControllers(stack, false);
    endTransitions();
    hosted.page->clearRecords();
    return made;
}

std::vector<std::string> WebStackTest::stackNames() const {
    std::vector<std::string> names;
    for (const auto& screen : navigation->viewControllers()) {
        auto* web = dynamic_cast<TestWebScreen*>(screen.get());
        // A screen of another class is listed by its class name, so it still takes its place in
        // the comparison.
        names.push_back(web ? web->name : screen->className());
    }
    return names;
}

std::shared_ptr<TestWebScreen> WebStackTest::top() const {
    return std::dynamic_pointer_cast<TestWebScreen>(navigation->topViewController());
}

}  // namespace web_test
