#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ApplicationLaunchOptions.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/TabBarController.h"
#include "platform/web/WebView.h"
#include "sandbox/CarrierSandbox.h"
#include "support/ScriptedPage.h"
#include "support/TestEnvironment.h"

class KDVAppDelegate;
class RVNConsignmentViewController;

namespace testing_support {

// The whole application on the headless back end, against an in-process carrier sandbox: the
// build settings point at the sandbox, the storyboards and the application delegate are
// installed as the program's entry point does, web views follow the settable reachability
// (no network fails their loads with -1009), and the received-parcels web view's page is a
// scripted page once the application has launched. Time is virtual; network answers are real.
class AppTestHarness {
public:
    AppTestHarness();
    ~AppTestHarness();
    AppTestHarness(const AppTestHarness&) = delete;
    AppTestHarness& operator=(const AppTestHarness&) = delete;

    sandbox::CarrierSandbox& carrier() const { return *carrier_; }
    platform::Environment& environment() { return test_->environment(); }
    platform::MainQueue& queue() { return test_->queue(); }
    KDVAppDelegate& delegate() const { return *delegate_; }

    // ---- Before the launch.
    // Logs the user in on the sandbox's login page and exchanges the code, as a completed
    // login leaves it: the token stored and "firstTimeLoggedIn" false. The sandbox's record of
    // requests starts afresh after it.
    bool storeLoggedInUser(const std::string& username = "demo", const std::string& password = "demo");
    // The storyboard of the received-parcels tab (the phone variant), to add scenes to.
    std::shared_ptr<platform::Storyboard> trakkoStoryboard() const;

    // ---- Running.
    // Launches (the first activation included), attaches the scripted page and settles.
    bool launch(const platform::ApplicationLaunchOptions& options = {});
    // Handles everything due now and every network answer in flight; false when it did not
    // come to rest within the real-time limit.
    bool settle();
    // Lets virtual time pass, settling at every step so that network answers are handled.
    void advance(double seconds);

    // ---- The screens.
    std::shared_ptr<platform::TabBarController> tabs() const;
    // The first screen of the received-parcels tab.
    std::shared_ptr<RVNConsignmentViewController> consignment() const;
    std::shared_ptr<platform::WebView> webView() const;
    const std::shared_ptr<ScriptedPage>& page() const { return page_; }
    // What the window presents above the tab screen (the front one last).
    std::vector<std::shared_ptr<platform::ViewController>> presented() const;
    const std::vector<std::shared_ptr<platform::AlertView>>& alertViews() const;

    // ---- The page.
    // Submits the login form shown in the received-parcels web view, then settles.
    bool submitLogin(const std::string& username = "demo", const std::string& password = "demo");
    // Whether the web views' process pool holds the identity service's session cookie.
    bool poolHasSessionCookie() const;
    // The page's native messages of a type, oldest first.
    std::vector<ScriptedPage::Trigger> triggers(const std::string& type) const;

    // ---- The sandbox.
    std::vector<sandbox::RecordedRequest> requests(const std::string& path) const { return carrier_->requests(path); }
    std::string sandboxPath(const std::string& settingKey, const std::string& path) const;

    // ---- The debug log, as written since the harness started.
    std::vector<std::string> debugLines() const;
    void clearDebugLines();
    // The lines sent to the remote error log (their debug-log mirror).
    std::vector<std::string> remoteLogLines() const;

private:
    std::unique_ptr<sandbox::CarrierSandbox> carrier_;
    std::unique_ptr<TestEnvironment> test_;
    std::shared_ptr<KDVAppDelegate> delegate_;
    std::shared_ptr<ScriptedPage> page_;
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Lines> debugLines_ = std::make_shared<Lines>();
};

}  // namespace testing_support
