#include "SimulatorRun.h"

#include <chrono>
#include <iostream>

#include "DeviceSetup.h"
#include "EventJournal.h"
#include "app/AppEvents.h"
#include "app/ApplicationMain.h"
#include "app/BuildSettings.h"
#include "app/KDVAppDelegate.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/web/WebViewBackendFactory.h"
#include "services/DebugLog.h"

namespace sim {
namespace {

constexpr const char* mainBrandConfiguration = "RavnorConfig";
constexpr const char* sisterBrandConfiguration = "VeskoConfig";

platform::Environment::Options environmentOptions(const SimulatorRun::Setup& setup,
                                                  std::shared_ptr<platform::VirtualClock> clock) {
    platform::Environment::Options options;
    options.clock = std::move(clock);
    options.resourcesDir = setup.resourcesDir;
    options.dataDir = setup.stateDir;
    options.keychain = platform::Environment::KeychainKind::file;
    options.logger = [](const std::string& text) { std::cerr << "trakko-sim: platform: " << text << '\n'; };
    return options;
}

}  // namespace

SimulatorRun::SimulatorRun(const Setup& setup, EventJournal& journal)
    : clock_(std::make_shared<platform::VirtualClock>(std::chrono::system_clock::now())),
      environment_(std::make_unique<platform::Environment>(environmentOptions(setup, clock_))),
      pages_(journal) {
    applyBuildSettings(setup);
    setUpDevice(*environment_, setup.device, setup.modelIdentifier);
    // The aliasing pointer owns nothing: the environment outlives every web view it holds.
    std::shared_ptr<const platform::Reachability> reachability(std::shared_ptr<void>(),
                                                               &environment_->reachability());
    platform::WebViewBackendFactory::current().install(pages_.maker(environment_->mainQueue(), reachability));
    if (setup.verbose) {
        DebugLog::shared().setObserver([](const std::string& text) { std::cerr << text << '\n'; });
    }
    journalApplicationEvents(journal);
    delegate_ = installApplicationDelegate();
}

SimulatorRun::~SimulatorRun() {
    if (launched()) application().terminate();
    DebugLog::shared().flush();
    subscriptions_.clear();
    delegate_.reset();
    environment_.reset();
}

platform::MainQueue& SimulatorRun::queue() { return environment_->mainQueue(); }

platform::Application& SimulatorRun::application() { return platform::Application::sharedApplication(); }

bool SimulatorRun::launch(const platform::ApplicationLaunchOptions& options) { return application().launch(options); }

bool SimulatorRun::launched() const { return platform::Application::sharedApplication().hasLaunched(); }

std::optional<std::string> SimulatorRun::buildSetting(const std::string& key) const {
    const auto value = environment_->bundle().objectForInfoDictionaryKey(key);
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

void SimulatorRun::applyBuildSettings(const Setup& setup) {
    platform::Bundle& bundle = environment_->bundle();
    for (const auto& [key, value] : setup.buildSettings.items()) {
        if (value.is_primitive() && !value.is_null()) bundle.setInfoDictionaryOverride(key, value);
    }
    bundle.setInfoDictionaryOverride(BuildSettings::configFilename,
                                     setup.brand == Brand::sister ? sisterBrandConfiguration : mainBrandConfiguration);
}

void SimulatorRun::journalApplicationEvents(EventJournal& journal) {
    for (const std::string& name : AppEvents::allNames()) {
        subscriptions_.push_back(AppEvents::subscribe(name, [this, &journal](const platform::Notification& notification) {
            journal.applicationEventPosted(notification.name, clock_->now(), notification.userInfo);
        }));
    }
}

}  // namespace sim
