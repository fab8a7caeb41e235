/*
 * Puts one run together in the constructor and takes it apart in the destructor. Settings flow
 * from the sandbox and the options into one JSON object and from there into the bundle's
 * overrides, before the front end's options are filled. The application delegate is installed last
 * but not started: launch does that and then presents the window, whatever the delegate answers.
 */
#include "gtk/app/TrakkoRun.h"

#include <chrono>
#include <iostream>

#include "BrandBuild.h"
#include "BuildSettingsFile.h"
#include "ContactsSetup.h"
#include "DeviceSetup.h"
#include "app/ApplicationMain.h"
#include "app/BuildSettings.h"
#include "app/KDVAppDelegate.h"
#include "gtk/platform/DesktopKeychain.h"
#include "gtk/platform/EdsContactSource.h"
#include "gtk/app/SandboxPushDistributor.h"
#include "gtk/platform/MonitorReachability.h"
#include "gtk/platform/SecretKeychain.h"
#include "gtk/platform/StartupTrace.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/contacts/DeviceContacts.h"
#include "sandbox/CarrierSandbox.h"
#include "services/DebugLog.h"
#include "services/TestEnvironmentSettings.h"

namespace trakko {
namespace {

constexpr const char* keychainDirectory = "Keychain";
constexpr std::chrono::seconds keychainPatience{5};

void logPlatform(const std::string& text) { std::cerr << "trakko: platform: " << text << '\n'; }

// The Secret Service is asked on a thread of its own while the start goes on.
std::unique_ptr<platform::Keychain> desktopKeychain(const std::filesystem::path& fallbackDirectory) {
    using platform::gtk::SecretKeychain;
    // Both functions hold their own copy of the directory, since they can be called after this one
    // has returned. The second makes the file keychain for when no answer comes within
    // keychainPatience.
    return std::make_unique<platform::gtk::DesktopKeychain>(
        [fallbackDirectory] {
            return SecretKeychain::makeDesktopKeychain(TrakkoRun::applicationId, fallbackDirectory, logPlatform);
        },
        [fallbackDirectory] {
            return SecretKeychain::makeFallbackKeychain(fallbackDirectory, "the Secret Service did not answer in time",
                                                        logPlatform);
        },
        keychainPatience);
}

platform::Environment::Options environmentOptions(const sim::SimOptions& options, const std::filesystem::path& state) {
    platform::Environment::Options environment;
    environment.clock = std::make_shared<platform::RealClock>();
    environment.resourcesDir = options.resourcesDir;
    environment.dataDir = state;
    environment.logger = logPlatform;
    environment.keychainBackend = desktopKeychain(state / keychainDirectory);
    // The sandbox's services are on this machine: they are reachable whatever the network.
    if (!options.sandbox) environment.reachability = std::make_unique<platform::gtk::MonitorReachability>();
    return environment;
}

}  // namespace

// Members are initialised in the order the class declares them, and this list relies on it:
// settingsOf reads sandbox_, and the environment takes its data directory from stateDirectory_.
// Moving a declaration would hand over something not yet built.
TrakkoRun::TrakkoRun(const sim::SimOptions& options)
    : stateDirectory_(options.stateDir),
      sandbox_(options.sandbox ? std::make_unique<sim::SimSandbox>() : nullptr),
      buildSettings_(settingsOf(options, sandbox_.get())),
      environment_(std::make_unique<platform::Environment>(environmentOptions(options, stateDirectory_.path()))) {
    platform::gtk::StartupTrace::shared().mark("environment");
    applyBuildSettings(options);
    sim::setUpDevice(*environment_, options.device, options.model);
    sim::deviceContactsOf(*environment_).setSource(std::make_shared<platform::gtk::EdsContactSource>(options.contacts));
    // The observer captures nothing, so it may stay with the shared log after this run is gone.
    if (options.verbose) DebugLog::shared().setObserver([](const std::string& text) { std::cerr << text << '\n'; });
    platform::gtk::GtkFrontEnd::Options frontEnd;
    frontEnd.applicationId = applicationId;
    frontEnd.imagesDirectory = options.resourcesDir / "images";
    frontEnd.soundsDirectory = options.resourcesDir / "sounds";
    frontEnd.mapTileTemplate = BuildSettings::string(BuildSettings::mapTileURL).value_or("");
    frontEnd_ = std::make_unique<platform::gtk::GtkFrontEnd>(*environment_, frontEnd);
    geoClue_ = std::make_unique<platform::gtk::GeoClueLocationSource>(applicationId, environment_->clock());
    // The same distributor as for a carrier-sandbox process, over the sandbox's control interface.
    if (sandbox_) {
        distributor_ =
            std::make_unique<SandboxPushDistributor>(httpPushOutbox(sandbox_->carrier().baseURL() + "/_sandbox"));
    }
    delegate_ = installApplicationDelegate();
}

// The environment goes after the front end and the location sources, which were given it or its
// clock. The sandbox and the state directory are left to the members' own destruction, which
// follows this body, so the data directory outlives the environment that uses it. An application
// that was not launched is not terminated.
TrakkoRun::~TrakkoRun() {
    if (launched()) platform::Application::sharedApplication().terminate();
    DebugLog::shared().flush();
    delegate_.reset();
    distributor_.reset();
    fixedLocation_.reset();
    geoClue_.reset();
    frontEnd_.reset();
    environment_.reset();
}

// Later sources win key by key: the sandbox, then the settings file, then the test environment
// flag. update replaces a top-level value whole, so {"a":1,"b":2} from the sandbox and {"b":3}
// from the file give {"a":1,"b":3}.
nlohmann::json TrakkoRun::settingsOf(const sim::SimOptions& options, sim::SimSandbox* sandbox) {
    nlohmann::json settings = nlohmann::json::object();
    if (sandbox) settings = sandbox->settings();
    if (options.settingsFile) settings.update(sim::readBuildSettingsFile(*options.settingsFile));
    if (options.testEnvironment) settings[TestEnvironmentSettings::testEnvironmentActiveKey] = true;
    return settings;
}

void TrakkoRun::applyBuildSettings(const sim::SimOptions& options) {
    platform::Bundle& bundle = environment_->bundle();
    for (const auto& [key, value] : buildSettings_.items()) {
        // A null sets no override, so a null in the settings file drops the sandbox's value for
        // that key and leaves the bundle's own.
        if (!value.is_null()) bundle.setInfoDictionaryOverride(key, value);
    }
    sim::applyBrandBuild(bundle, options.brand);
}

bool TrakkoRun::launch(const platform::ApplicationLaunchOptions& options) {
    const bool answer = platform::Application::sharedApplication().launch(options);
    platform::gtk::StartupTrace::shared().mark("launched");
    frontEnd_->present();
    return answer;
}

void TrakkoRun::fixLocation(const platform::LocationCoordinate2D& position) {
    // The GeoClue source goes first, so that the two sources do not exist side by side. Nothing
    // makes it again during this run.
    geoClue_.reset();
    fixedLocation_ = std::make_unique<platform::gtk::FixedLocationSource>(position, environment_->mainQueue(), environment_->clock());
}

bool TrakkoRun::launched() const { return platform::Application::sharedApplication().hasLaunched(); }

}  // namespace trakko
