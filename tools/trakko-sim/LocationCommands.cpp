/*
 * Console commands that drive the simulated location service: deliver a fix, switch the services
 * on or off, or make updates fail. All three act on the shared LocationService::current(); only
 * the fix also needs the host, for its clock. A fix is assembled in full, with coordinates and
 * options validated, before it is delivered, so a bad argument leaves the service untouched.
 */
#include <cmath>

#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "platform/Environment.h"
#include "platform/location/LocationService.h"

namespace sim {
namespace {

// The limit itself is allowed: for a latitude, 90 passes and 90.5 fails.
double degrees(const Arguments& arguments, std::size_t index, double limit) {
    const double value = arguments.number(index);
    if (std::fabs(value) > limit) arguments.fail("\"" + arguments.word(index) + "\" lies outside -" + std::to_string(static_cast<int>(limit)) + " to " + std::to_string(static_cast<int>(limit)));
    return value;
}

// "name=<seconds or metres>" options after the coordinates.
double option(const Arguments& arguments, const std::string& name, double fallback) {
    // Starts behind the two coordinates. When an option is given twice, the first one counts.
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& word = arguments.word(i);
        if (!word.starts_with(name + "=")) continue;
        // Wrapping the text behind the "=" as the only word of a new Arguments reuses its number
        // parsing. "accuracy=5" is cut at 9, leaving "5". A failure is caught and reported again
        // with the whole option in the message.
        const Arguments value(arguments.command(), {word.substr(name.size() + 1)});
        try {
            return value.seconds(0);
        } catch (const std::exception&) {
            arguments.fail("\"" + word + "\" needs a number of 0 or more");
        }
    }
    return fallback;
}

void location(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(2, 4);
    // Unknown words must be refused here, because option() skips what it does not match and a
    // misspelt option would silently give the default.
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& word = arguments.word(i);
        if (!word.starts_with("accuracy=") && !word.starts_with("age=")) arguments.fail("unknown option \"" + word + "\"");
    }
    platform::Location fix;
    fix.coordinate = {degrees(arguments, 0, 90), degrees(arguments, 1, 180)};
    fix.horizontalAccuracy = option(arguments, "accuracy", 10);
    // The age is subtracted from the environment's clock, so age=30 stamps the fix 30 seconds
    // before its current time.
    fix.timestamp = host.environment().clock().now() - option(arguments, "age", 0);
    platform::LocationService::current().deliverFix(fix);
}

void locationServices(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    platform::LocationService::current().setServicesEnabled(arguments.choice(0, {"on", "off"}) == "on");
}

void locationError(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    platform::LocationService::current().failUpdates(static_cast<int>(arguments.integer(0)));
}

}  // namespace

std::vector<CommandSpec> locationCommands() {
    return {
        {"location", "location <lat> <lon> [accuracy=<metres>] [age=<seconds>]", false, location,
         "the device's newest fix (accuracy 10 m, age 0 by default); running updates deliver it"},
        {"location-services", "location-services on|off", false, locationServices, "the device's location services switch"},
        {"location-error", "location-error <code>", false, locationError, "running location updates fail with the code (1 denied, 2 network)"},
    };
}

}  // namespace sim
