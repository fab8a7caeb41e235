#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/KDVAppDelegate.h"
#include "app/RVNTabBarController.h"
#include "app/Storyboards.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/outside/HeadlessAnalytics.h"
#include "platform/outside/OutsidePackages.h"
#include "platform/screen/Window.h"
#include "support/TestEnvironment.h"

namespace app_shell_test {

// One application run on the headless back end: the project's resources, virtual time, the
// storyboards with the empty tab screens, and a KDVAppDelegate as the application's delegate.
class AppShellTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    std::shared_ptr<KDVAppDelegate> delegate;

    // The current environment (a test may make a fresh one for each case of a table).
    platform::Environment& environment() { return platform::Environment::current(); }
    platform::MainQueue& queue() { return environment().mainQueue(); }
    platform::Application& application() { return platform::Application::sharedApplication(); }
    platform::OutsidePackages& outside() { return platform::OutsidePackages::current(); }
    platform::HeadlessAnalytics& analytics() { return *outside().headlessAnalytics(); }

    // The brand's own configuration file; the send tab as the test needs it.
    void useBrand(bool veskoApp, std::optional<bool> sendTab = std::nullopt) {
        environment().bundle().setInfoDictionaryOverride(BuildSettings::configFilename,
                                                         veskoApp ? "VeskoConfig" : "RavnorConfig");
        AppConfig::currentConfig().readConfig();
        if (sendTab) AppConfig::currentConfig().setShouldShowSendeTab(*sendTab);
    }

    void useDevice(platform::UserInterfaceIdiom idiom, const std::string& modelIdentifier,
                   platform::Screen::Size screen) {
        environment().device().setUserInterfaceIdiom(idiom);
        environment().device().setModelIdentifier(modelIdentifier);
        environment().setMainScreen(std::make_unique<platform::Screen>(screen));
    }

    void install(const Storyboards::SceneRegistrars& registrars = {}) {
        Storyboards::registerStoryboards(registrars);
        delegate = std::make_shared<KDVAppDelegate>();
        application().setDelegate(delegate);
    }

    bool launch(const platform::ApplicationLaunchOptions& options = {}) {
        if (!delegate) install();
        bool answer = application().launch(options);
        queue().runDue();
        return answer;
    }

    // The window's tab screen; none before launch.
    RVNTabBarController* tabs() {
        if (!delegate || !delegate->window()) return nullptr;
        return dynamic_cast<RVNTabBarController*>(delegate->window()->rootViewController().get());
    }

    // The analytics events sent so far, as "category/action/label".
    std::vector<std::string> events() {
        std::vector<std::string> described;
        for (const auto& hit : analytics().hits()) {
            if (hit.kind == platform::AnalyticsHit::Kind::event)
                described.push_back(hit.category + "/" + hit.action + "/" + hit.label);
        }
        return described;
    }
};

// Counts the posts of one application event and keeps their senders.
class EventRecorder {
public:
    explicit EventRecorder(const std::string& name)
        : subscription_(AppEvents::subscribe(name, [this](const platform::Notification& notification) {
              senders_.push_back(notification.sender);
          })) {}

    std::size_t count() const { return senders_.size(); }
    const std::vector<const void*>& senders() const { return senders_; }

private:
    std::vector<const void*> senders_;
    platform::NotificationCenter::Subscription subscription_;
};

}  // namespace app_shell_test
