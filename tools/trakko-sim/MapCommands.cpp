/*
 * Console commands that tap the map on the front screen. Both handlers get the map through
 * frontMap, which refuses while an alert shows and fails without a screen or a visible map, so
 * they can use the result unchecked.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "MapDump.h"
#include "ModalGuard.h"
#include "NamedViews.h"
#include "ScreenLocator.h"
#include "platform/map/MapView.h"
#include "platform/screen/ViewController.h"

namespace sim {
namespace {

std::shared_ptr<platform::MapView> frontMap(const Arguments& arguments) {
    refuseUnderAlert(arguments);
    auto screen = ScreenLocator::frontScreen();
    if (!screen) arguments.fail("no screen is showing");
    auto map = MapDump::visibleMapIn(*screen);
    if (!map) arguments.fail("the front screen " + screen->className() + " shows no map");
    return map;
}

void pin(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    auto map = frontMap(arguments);
    // Taking the list from MapDump keeps the indices in step with the dump. The user location is
    // not in it and takes up no index.
    const auto pins = MapDump::pins(*map);
    const std::size_t index = arguments.index(0);
    // Indices count from 0: with 2 pins, 0 and 1 are accepted.
    if (index >= pins.size()) arguments.fail("the map has " + std::to_string(pins.size()) + " pins");
    if (!map->userTapAnnotation(pins[index])) arguments.fail("the pin cannot be tapped");
}

void callout(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    auto map = frontMap(arguments);
    if (!map->userTapCalloutAccessory()) arguments.fail("no callout with a detail button is open");
}

}  // namespace

std::vector<CommandSpec> mapCommands() {
    return {
        {"pin", "pin <index>", true, pin, "the user taps the map pin at that index (the dump's order)"},
        {"callout", "callout", true, callout, "the user taps the detail button of the open callout"},
    };
}

}  // namespace sim
