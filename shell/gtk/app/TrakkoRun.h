#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "SimSandbox.h"
#include "StateDirectory.h"
#include "gtk/platform/FixedLocationSource.h"
#include "gtk/platform/GeoClueLocationSource.h"
#include "gtk/platform/GtkFrontEnd.h"
#include "platform/ApplicationLaunchOptions.h"

class KDVAppDelegate;

namespace platform {
class Environment;
}

namespace trakko {

class SandboxPushDistributor;

// One run of the application in a window: the state directory, the in-process sandbox (with
// --sandbox), the platform environment on the real clock with the desktop keychain (the
// Secret Service, else the file keychain), the build settings and the device of the options,
// the gtk front end, the device's position from GeoClue (or fixed), and the application
// object with KDVAppDelegate, not yet launched.
class TrakkoRun {
public:
    static constexpr const char* applicationId = "no.ravnor.trakko";

    // Throws std::runtime_error when the state directory, the settings file or the sandbox
    // cannot be had.
    explicit TrakkoRun(const sim::SimOptions& options);
    ~TrakkoRun();
    TrakkoRun(const TrakkoRun&) = delete;
    TrakkoRun& operator=(const TrakkoRun&) = delete;

    platform::Environment& environment() { return *environment_; }
    platform::gtk::GtkFrontEnd& frontEnd() { return *frontEnd_; }
    sim::SimSandbox* sandbox() { return sandbox_.get(); }
    KDVAppDelegate& delegate() { return *delegate_; }
    const nlohmann::json& buildSettings() const { return buildSettings_; }

    // Launches the application with the options and shows its window; the delegate's answer.
    bool launch(const platform::ApplicationLaunchOptions& options = {});
    bool launched() const;
    // The device stays at the position from now on, instead of asking GeoClue.
    void fixLocation(const platform::LocationCoordinate2D& position);

private:
    static nlohmann::json settingsOf(const sim::SimOptions& options, sim::SimSandbox* sandbox);
    void applyBuildSettings(const sim::SimOptions& options);

    sim::StateDirectory stateDirectory_;
    std::unique_ptr<sim::SimSandbox> sandbox_;
    nlohmann::json buildSettings_;
    std::unique_ptr<platform::Environment> environment_;
    std::unique_ptr<platform::gtk::GtkFrontEnd> frontEnd_;
    std::unique_ptr<platform::gtk::GeoClueLocationSource> geoClue_;
    std::unique_ptr<platform::gtk::FixedLocationSource> fixedLocation_;
    std::unique_ptr<SandboxPushDistributor> distributor_;
    std::shared_ptr<KDVAppDelegate> delegate_;
};

}  // namespace trakko
