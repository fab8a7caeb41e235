#include "ConsoleSession.h"

#include <ostream>

#include "BuildSettingsFile.h"

namespace sim {
namespace {

// The member at a dotted path ("clients.main.clientID") of the settings, as text.
std::optional<std::string> settingAt(const nlohmann::json& settings, const std::string& path) {
    const nlohmann::json* current = &settings;
    std::size_t from = 0;
    while (true) {
        const auto dot = path.find('.', from);
        const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (!current->is_object() || !current->contains(name)) return std::nullopt;
        current = &(*current)[name];
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    if (current->is_string()) return current->get<std::string>();
    if (current->is_number() || current->is_boolean()) return current->dump();
    return std::nullopt;
}

}  // namespace

ConsoleSession::ConsoleSession(const SimOptions& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), stateDirectory_(options.stateDir) {
    if (options_.sandbox) {
        sandbox_ = std::make_unique<SimSandbox>();
        buildSettings_ = sandbox_->settings();
    } else if (options_.settingsFile) {
        buildSettings_ = readBuildSettingsFile(*options_.settingsFile);
    }
    startRun();
}

ConsoleSession::~ConsoleSession() { endRun(); }

void ConsoleSession::startRun() {
    SimulatorRun::Setup setup;
    setup.resourcesDir = options_.resourcesDir;
    setup.stateDir = stateDirectory_.path();
    setup.buildSettings = buildSettings_;
    setup.brand = options_.brand;
    setup.device = options_.device;
    setup.modelIdentifier = options_.model;
    setup.verbose = options_.verbose;
    run_ = std::make_unique<SimulatorRun>(setup, journal_);
    driver_ = std::make_unique<QueueDriver>(run_->queue(), run_->clock());
    composer_ = std::make_unique<DumpComposer>(*run_, journal_, sandbox_.get());
}

void ConsoleSession::endRun() {
    composer_.reset();
    driver_.reset();
    run_.reset();
}

void ConsoleSession::settle() {
    if (!driver_->settle()) notice("settle: work was still outstanding after the real-time limit");
}

void ConsoleSession::advance(double seconds) {
    if (!driver_->advance(seconds)) notice("advance: work was still outstanding after the real-time limit");
}

void ConsoleSession::dump() {
    lastDump_ = composer_->compose();
    out_ << lastDump_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

void ConsoleSession::notice(const std::string& text) {
    journal_.notice(text);
    err_ << "trakko-sim: " << text << '\n';
}

void ConsoleSession::relaunch() {
    endRun();
    startRun();
}

std::optional<std::string> ConsoleSession::variable(const std::string& name) const {
    if (auto value = run_->buildSetting(name)) return value;
    return settingAt(buildSettings_, name);
}

}  // namespace sim
