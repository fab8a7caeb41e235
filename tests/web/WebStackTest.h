#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WebShellTest.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/Window.h"
#include "web/RVNSharedWebViewController.h"

namespace web_test {

// A web screen that records what the route handler and its buttons ask of it.
class TestWebScreen : public RVNSharedWebViewController {
public:
    std::string className() const override { return "TestWebScreen"; }

    std::string name;
    bool profile = false;
    int spinnerStops = 0;
    int swipesFinished = 0;
    std::vector<std::string> performed;  // "argument/callbackEvent" of performButtonAction
    std::vector<std::string> cancelled;  // the same for cancelButtonAction

    bool isProfileScreen() const override { return profile; }
    void rvn_stopSpinnerAnimation() override { ++spinnerStops; }
    void performButtonAction(platform::BarButtonItem& sender) override;
    void cancelButtonAction(platform::BarButtonItem& sender) override;

protected:
    void swipeBackFinished() override { ++swipesFinished; }
};

// A visible window whose root is a navigation stack of web screens made by a storyboard
// (scenes "web" and "profile", each with the two web-view segues), sharing one hosted page.
class WebStackTest : public WebShellTest {
protected:
    platform::ScreenEnvironment& screens = platform::ScreenEnvironment::current();
    platform::Window window{screens, {320, 568}};
    std::shared_ptr<platform::Storyboard> storyboard = std::make_shared<platform::Storyboard>("Web");
    std::shared_ptr<platform::NavigationController> navigation;
    HostedPage hosted;

    void SetUp() override;
    // Lets go of the web view first, so that its connections close before the server stops.
    void TearDown() override;

    std::shared_ptr<TestWebScreen> makeScreen(const std::string& name, const std::string& scene = "web");
    // Shows a stack of new web screens with these names; the first holds the web view.
    std::vector<std::shared_ptr<TestWebScreen>> showStack(const std::vector<std::string>& names,
                                                          const std::string& rootScene = "web");
    std::vector<std::string> stackNames() const;
    std::shared_ptr<TestWebScreen> top() const;
    // Lets every animated transition end.
    void endTransitions() { env.queue().advance(screens.transitionDuration() + 0.01); }
};

}  // namespace web_test
