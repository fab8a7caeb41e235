#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ApplicationEventLog.h"
#include "CommandLine.h"
#include "PageHostRegistry.h"
#include "platform/ApplicationLaunchOptions.h"
#include "platform/Clock.h"

class KDVAppDelegate;

namespace platform {
class Application;
class Environment;
class MainQueue;
}  // namespace platform

namespace sim {

class EventJournal;

// One run of the whole application on the headless back end, from the process start to its
// end: the platform environment on a virtual clock that starts at today's date, the bundle
// with the run's build settings, the simulated device, the keychain file, settings, archive
// and logs in the state directory, the console's page host in every web view, and the
// application object with KDVAppDelegate, not yet launched. Main thread only; one at a time.
class SimulatorRun {
public:
    struct Setup {
        std::filesystem::path resourcesDir;
        std::filesystem::path stateDir;
        nlohmann::json buildSettings = nlohmann::json::object();  // information-dictionary overrides
        Brand brand = Brand::main;
        DeviceKind device = DeviceKind::phone;
        std::optional<std::string> modelIdentifier;
        bool verbose = false;  // debug-log lines go to stderr
    };

    SimulatorRun(const Setup& setup, EventJournal& journal);
    // Terminates the application (as the platform does when the process ends) and waits for
    // the debug log to reach its file.
    ~SimulatorRun();
    SimulatorRun(const SimulatorRun&) = delete;
    SimulatorRun& operator=(const SimulatorRun&) = delete;

    platform::Environment& environment() { return *environment_; }
    platform::MainQueue& queue();
    platform::VirtualClock& clock() { return *clock_; }
    platform::Application& application();
    const PageHostRegistry& pages() const { return pages_; }

    // The platform's launch with the options, then the first activation (unless the options
    // start the process in the background). The delegate's answer.
    bool launch(const platform::ApplicationLaunchOptions& options);
    bool launched() const;

    // The addresses the application has handed to the system, oldest first.
    const std::vector<std::string>& openedURLs();

private:
    void applyBuildSettings(const Setup& setup);

    std::shared_ptr<platform::VirtualClock> clock_;
    std::unique_ptr<platform::Environment> environment_;
    PageHostRegistry pages_;
    std::shared_ptr<KDVAppDelegate> delegate_;
    std::unique_ptr<ApplicationEventLog> events_;
};

}  // namespace sim
