// Feeds arbitrary bytes as push payloads through the application delegate's push handling
// while the application is active: the message entry point (badge, badge flag, in-app alert,
// whose "Gå til pakke" is then tapped), the opening table, and the launch-message properties.
// Bytes that are not JSON become the alert text of a parcel message. Nothing may crash, hang
// or leave a bad badge.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/KDVAppDelegate.h"
#include "notifications/RVNPushHandler.h"
#include "notifications/RVNPushMessageRouter.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "support/FuzzCheck.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"

namespace {

using nlohmann::json;

// One active application whose delegate has a window with a four-tab screen; kept for the run.
struct Harness {
    platform::Environment& environment = fuzz::environment();
    std::shared_ptr<KDVAppDelegate> delegate = std::make_shared<KDVAppDelegate>();

    Harness() {
        platform::Application& application = platform::Application::sharedApplication();
        application.setDelegate(std::make_shared<platform::ApplicationDelegate>());
        application.launch();
        application.setDelegate(delegate);
        auto tabs = std::make_shared<platform::TabBarController>();
        std::vector<std::shared_ptr<platform::ViewController>> stacks;
        for (int i = 0; i < 4; ++i) {
            stacks.push_back(std::make_shared<platform::NavigationController>(std::make_shared<platform::ViewController>()));
        }
        tabs->setViewControllers(stacks);
        auto window = std::make_shared<platform::Window>(platform::ScreenEnvironment::current(), platform::Size{320, 568});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        delegate->setWindow(window);
    }

    void tapOpenOnAlerts() {
        auto alerts = platform::ScreenEnvironment::current().visibleAlertViews();
        for (const auto& alert : alerts) alert->tapButtonAtIndex(RVNPushHandler::alertOpenIndex);
    }
};

Harness& harness() {
    static Harness* made = new Harness();
    return *made;
}

json payloadOf(const std::string& text) {
    json payload = json::parse(text, nullptr, false);
    if (payload.is_discarded()) {
        payload = {{"aps", {{"alert", text}, {"badge", static_cast<int>(text.size())}}},
                   {"packageId", text},
                   {"packageDirection", text.size() % 2 ? "receive" : "sent"}};
    }
    return payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& run = harness();
    const json payload = payloadOf(std::string(reinterpret_cast<const char*>(data), size));
    platform::Application& application = platform::Application::sharedApplication();
    const int badgeBefore = application.applicationIconBadgeNumber();
    RVNPushHandler::handleRemoteNotification(*run.delegate, payload);
    // The badge is the message's whole number, or stays.
    if (application.applicationIconBadgeNumber() != PushMessage::from(payload).badge.value_or(badgeBefore)) std::abort();
    run.tapOpenOnAlerts();
    RVNPushMessageRouter::openPackage(*run.delegate, PushMessage::from(payload));
    RVNPushHandling::shared().handleLaunchNotification(*run.delegate, payload);
    run.environment.mainQueue().advance(2);
    if (!platform::ScreenEnvironment::current().visibleAlertViews().empty()) std::abort();
    return 0;
}
