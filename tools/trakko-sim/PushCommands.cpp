/*
 * Plays the push service, the user and the location hardware for a script: the handlers check
 * their words, pass the event to the host or to a current platform service, and report a refusal
 * through the arguments. A carrier push takes a longer path: the sandbox's carrier sends to the
 * registered devices, then deliverOutbox takes what waits for this device's token and feeds it to
 * the same deliver call that a plain push uses.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "SimSandbox.h"
#include "platform/ByteEncoding.h"
#include "sandbox/CarrierSandbox.h"
#include "platform/notifications/HeadlessPushRegistrar.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/location/RegionMonitor.h"

namespace sim {
namespace {

void push(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    if (!platform::RemoteNotifications::current().deliver(arguments.object(0))) {
        arguments.fail("the application cannot take the message");
    }
}

void pushRegistration(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 2);
    // Stays empty for "ok", so the host gets either no failure or the code to fail with.
    std::optional<long> failure;
    if (arguments.choice(0, {"ok", "fail"}) == "fail") {
        if (!arguments.has(1)) arguments.fail("fail needs the error code");
        failure = static_cast<long>(arguments.integer(1));
    } else if (arguments.has(1)) {
        // The count check above lets "ok 3" through, so the surplus code has to be refused here.
        arguments.fail("ok takes no code");
    }
    if (const Refusal refusal = host.setPushRegistration(failure)) arguments.fail(*refusal);
}

void notification(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    const std::size_t index = arguments.index(0);
    auto& notifications = platform::LocalNotifications::current();
    if (!notifications.open(index)) {
        // The number delivered tells the script what it had to choose from.
        arguments.fail(std::to_string(notifications.delivered().size()) + " local notifications were delivered");
    }
}

void region(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    const bool entering = arguments.choice(0, {"enter", "exit"}) == "enter";
    auto& regions = platform::RegionMonitor::current();
    const std::string& identifier = arguments.word(1);
    // Checked up front because nothing below looks at an outcome of enter or exit, so this is
    // where an unknown identifier becomes a failed command.
    if (!regions.isMonitoring(identifier)) arguments.fail("no monitored region has the identifier \"" + identifier + "\"");
    if (entering) {
        regions.enter(identifier);
    } else {
        regions.exit(identifier);
    }
}

// The headless device's push service fetches what the tracking service queued for its token
// (in the window the desktop's distributor does, on its own).
void deliverOutbox(ConsoleHost& host, const Arguments& arguments) {
    // Another kind of registrar ends the step quietly, so carrier-push then succeeds once the
    // service has reached a device.
    if (!dynamic_cast<platform::HeadlessPushRegistrar*>(&platform::RemoteNotifications::current().registrar())) return;
    const auto& token = platform::RemoteNotifications::current().deviceToken();
    if (!token) arguments.fail("the device has no push token");
    // The token is raw bytes while the carrier knows devices by hex text, so two token bytes
    // become four digits.
    const std::string deviceId = platform::ByteEncoding::hex(std::string(token->begin(), token->end()));
    const auto messages = host.sandbox()->carrier().takePushes(deviceId);
    // Can happen even after a successful send, when the devices reached did not include this one.
    if (!messages || messages->empty()) arguments.fail("the tracking service sent nothing to this device");
    for (const auto& message : *messages) platform::RemoteNotifications::current().deliver(message);
}

void carrierPush(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    // Has to come first: both this handler and deliverOutbox dereference the sandbox.
    if (!host.sandbox()) arguments.fail("needs --sandbox");
    sandbox::CarrierSandbox& carrier = host.sandbox()->carrier();
    const bool parcel = arguments.choice(0, {"parcel", "geofence"}) == "parcel";
    // The result is the number of devices reached; zero stops the command before the outbox is
    // looked at.
    const int reached = parcel ? carrier.sendParcelPush(arguments.word(1)) : carrier.sendGeofencePush(arguments.word(1));
    if (reached == 0) arguments.fail("the tracking service knows no registered device for " + arguments.word(1));
    deliverOutbox(host, arguments);
}

}  // namespace

std::vector<CommandSpec> pushCommands() {
    return {
        {"push", "push <json>", true, push, "a push message arrives, in the application's current state"},
        {"push-registration", "push-registration ok|fail <code>", false, pushRegistration,
         "what the device's push service answers to the next registrations"},
        {"carrier-push", "carrier-push parcel <id>|geofence <user>", true, carrierPush,
         "with --sandbox: the tracking service sends a message to the registered devices, and this device receives it"},
        {"notification", "notification <index>", true, notification, "the user opens a delivered local notification"},
        {"region", "region enter|exit <identifier>", true, region, "the device enters or leaves a monitored region"},
    };
}

}  // namespace sim
