/*
 * Builds and tears down one run of the application. The constructor creates the environment on a
 * virtual clock, applies build settings and device, installs the page hosts, and only then creates
 * the event log and the delegate; launching is a separate call. The destructor goes the other way,
 * ending the application while the environment still exists.
 */
#include "SimulatorRun.h"

#include <chrono>
#include <iostream>

#include "BrandBuild.h"
#include "DeviceSetup.h"
#include "EventJournal.h"
#include "app/ApplicationMain.h"
#include "app/KDVAppDelegate.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/outside/HeadlessExternalOpener.h"
#include "platform/web/WebViewBackendFactory.h"
#include "services/DebugLog.h"

namespace sim {
namespace {

platform::Environment::Options environmentOptions(const SimulatorRun::Setup& setup,
                                                  std::shared_ptr<platform::VirtualClock> clock) {
    platform::Environment::Options options;
    options.clock = std::move(clock);
    options.resourcesDir = setup.resourcesDir;
    options.dataDir = setup.stateDir;
    options.keychain = platform::Environment::KeychainKind::file;
    // Platform messages go to stderr whether or not the run is verbose; that setting governs only
    // the debug log.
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
    // The page hosts get the environment's queue and reachability, so this has to follow its
    // creation.
    platform::WebViewBackendFactory::current().install(pages_.maker(environment_->mainQueue(), reachability));
    if (setup.verbose) {
        DebugLog::shared().setObserver([](const std::string& text) { std::cerr << text << '\n'; });
    }
    events_ = std::make_unique<ApplicationEventLog>(journal, *clock_);
    delegate_ = installApplicationDelegate();
}

SimulatorRun::~SimulatorRun() {
    // A run that was never launched has nothing to terminate. Termination comes before the flush
    // so that debug lines it causes are flushed too.
    if (launched()) application().terminate();
    DebugLog::shared().flush();
    events_.reset();
    delegate_.reset();
    // Reset by hand, since plain member order would destroy pages_ first; this way the page
    // registry still exists while the environment goes.
    environment_.reset();
}

platform::MainQueue& SimulatorRun::queue() { return environment_->mainQueue(); }

platform::Application& SimulatorRun::application() { return platform::Application::sharedApplication(); }

bool SimulatorRun::launch(const platform::ApplicationLaunchOptions& options) { return application().launch(options); }

bool SimulatorRun::launched() const { return platform::Application::sharedApplication().hasLaunched(); }

const std::vector<std::string>& SimulatorRun::openedURLs() {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<std::string> none;
    auto* opener = dynamic_cast<platform::HeadlessExternalOpener*>(&application().externalOpener());
    return opener ? opener->openedURLs() : none;
}

void SimulatorRun::applyBuildSettings(const Setup& setup) {
    platform::Bundle& bundle = environment_->bundle();
    for (const auto& [key, value] : setup.buildSettings.items()) {
        // A null value means no override, and the bundle keeps its own value for that key.
        if (!value.is_null()) bundle.setInfoDictionaryOverride(key, value);
    }
    // Comes after the overrides, so the brand is applied to a bundle that already holds them.
    applyBrandBuild(bundle, setup.brand);
}

}  // namespace sim
