/*
 * Drives one run of the application at a time for the console's commands. startRun() builds a
 * SimulatorRun, then a QueueDriver and a DumpComposer on that run's clock; endRun() takes the
 * three down in reverse. relaunch() does one after the other, while the state directory, sandbox,
 * build settings and push failure code stay in the session and feed the next run. Commands reach
 * the current run through the driver (time), the composer (dumps) or ConsolePageActions (pages).
 */
#include "ConsoleSession.h"

#include <ostream>

#include "BuildSettingsFile.h"
#include "CommandTable.h"
#include "ConsolePageActions.h"
#include "ContactsSetup.h"
#include "SettingVariable.h"
#include "WebDump.h"
#include "platform/Environment.h"
#include "platform/notifications/HeadlessPushRegistrar.h"
#include "platform/notifications/RemoteNotifications.h"
#include "services/TestEnvironmentSettings.h"

namespace sim {

// The build settings must be complete before startRun(), which copies them into the run's setup.
// The sandbox wins over a settings file: with both options given, the file is not read.
ConsoleSession::ConsoleSession(const SimOptions& options, std::ostream& out, std::ostream& err)
    : ConsoleHost("trakko-sim", out, err), options_(options), stateDirectory_(options.stateDir) {
    if (options_.sandbox) {
        sandbox_ = std::make_unique<SimSandbox>();
        buildSettings_ = sandbox_->settings();
    } else if (options_.settingsFile) {
        buildSettings_ = readBuildSettingsFile(*options_.settingsFile);
    }
    // Set last, so it replaces a value that the sandbox or the file gave under the same key.
    if (options_.testEnvironment) buildSettings_[TestEnvironmentSettings::testEnvironmentActiveKey] = true;
    startRun();
}

ConsoleSession::~ConsoleSession() { endRun(); }

const std::vector<CommandSpec>& ConsoleSession::commands() const { return commandList(); }

void ConsoleSession::startRun() {
    SimulatorRun::Setup setup;
    setup.resourcesDir = options_.resourcesDir;
    setup.stateDir = stateDirectory_.path();
    setup.buildSettings = buildSettings_;
    setup.brand = options_.brand;
    setup.device = options_.device;
    setup.modelIdentifier = options_.model;
    setup.verbose = options_.verbose;
    run_ = std::make_unique<SimulatorRun>(setup, journal());
    // Repeated for every run, so a relaunch returns to the file from the options even when a
    // contacts command chose another one in between.
    if (options_.contacts) useContactsFile(run_->environment(), *options_.contacts);
    driver_ = std::make_unique<QueueDriver>(run_->queue(), run_->clock());
    composer_ = std::make_unique<DumpComposer>(journal(), sandbox_.get(), run_->clock());
    applyDeviceProperties();
}

void ConsoleSession::applyDeviceProperties() {
    // The cast yields null for any other kind of registrar; the code then stays in
    // pushFailureCode_ and has no effect on that registrar.
    auto* registrar = dynamic_cast<platform::HeadlessPushRegistrar*>(&platform::RemoteNotifications::current().registrar());
    if (registrar) registrar->setFailureCode(pushFailureCode_);
}

// Stores the code before applying it, because startRun() hands the stored value to the registrar
// again after a relaunch.
Refusal ConsoleSession::setPushRegistration(std::optional<long> failureCode) {
    pushFailureCode_ = failureCode;
    applyDeviceProperties();
    return std::nullopt;
}

// The composer keeps a reference to the run's clock, and the driver is built on its queue and
// clock, so both must go before the run.
void ConsoleSession::endRun() {
    composer_.reset();
    driver_.reset();
    run_.reset();
}

Refusal ConsoleSession::relaunch() {
    endRun();
    startRun();
    return std::nullopt;
}

platform::Reachability* ConsoleSession::scriptedReachability() { return &run_->environment().reachability(); }

void ConsoleSession::settle() {
    // Running into the limit gives a notice, not a refusal: the method returns nothing through
    // which the command could fail.
    if (!driver_->settle()) notice("settle: work was still outstanding after the real-time limit");
}

void ConsoleSession::advance(double seconds) {
    if (!driver_->advance(seconds)) notice("advance: work was still outstanding after the real-time limit");
}

nlohmann::json ConsoleSession::composeDump() {
    return composer_->compose(WebDump::consoleWebViews(run_->pages()), run_->openedURLs());
}

std::optional<std::string> ConsoleSession::variable(const std::string& name) const {
    // A definition from the options hides a build setting or bundle value of the same name.
    if (const auto defined = options_.definitions.find(name); defined != options_.definitions.end()) {
        return defined->second;
    }
    return settingVariable(run_->environment().bundle(), buildSettings_, name);
}

Refusal ConsoleSession::submitLogin(const std::string& user, const std::string& password) {
    return ConsolePageActions::submitLogin(run_->pages(), user, password);
}

Refusal ConsoleSession::sendPageEvent(const std::string& type, const nlohmann::json& payload) {
    return ConsolePageActions::sendEvent(run_->pages(), type, payload);
}

Refusal ConsoleSession::followLink(const std::string& url) { return ConsolePageActions::followLink(run_->pages(), url); }

Refusal ConsoleSession::confirmMessages(std::optional<long long> id) {
    return ConsolePageActions::confirm(run_->pages(), id);
}

}  // namespace sim
