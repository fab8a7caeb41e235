/*
 * Console commands that act on the front screen's text fields, search bars and segmented controls
 * as a user would. Each handler checks its argument count, has namedOnFront resolve the first
 * argument to a showing view of the wanted type, and then calls one of that view's user-level
 * methods. A false result from the view becomes a failure of the command. The table at the end
 * binds the handlers to their command words.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "ModalGuard.h"
#include "NamedViews.h"
#include "ScreenLocator.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/SegmentedControl.h"
#include "platform/screen/TextInput.h"
#include "platform/screen/ViewController.h"

namespace sim {
namespace {

// The checks run from broad to narrow, so the message names the first obstacle: an alert, no
// screen, no such view, a hidden view. The screen and the view are dereferenced right after their
// checks, which relies on fail() never returning.
template <class T>
std::shared_ptr<T> namedOnFront(const Arguments& arguments, const char* kind) {
    refuseUnderAlert(arguments);
    auto screen = ScreenLocator::frontScreen();
    if (!screen) arguments.fail("no screen is showing");
    const std::string name = arguments.text(0);
    auto found = NamedViews::findOf<T>(*screen, name);
    // Also reached when the name belongs to a view of another type, because findOf casts the one
    // view that the name picks.
    if (!found) {
        std::string names;
        for (const auto& each : NamedViews::namesOf(*screen, [](const platform::View& view) {
                 return dynamic_cast<const T*>(&view) != nullptr;
             })) {
            names += " " + each;
        }
        arguments.fail("the front screen " + screen->className() + " has no " + kind + " \"" + name + "\" (it has:" +
                       (names.empty() ? std::string(" none") : names) + ")");
    }
    // The lookup falls back to a hidden view when no visible one bears the name, so a hit alone
    // does not mean that the user could reach it.
    if (!NamedViews::isVisible(*found)) arguments.fail(std::string("the ") + kind + " \"" + name + "\" is not showing");
    return found;
}

void type(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    auto field = namedOnFront<platform::TextInput>(arguments, "text field");
    if (!field->userType(arguments.text(1))) arguments.fail("the field does not take the keyboard");
}

void pressReturn(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    auto field = namedOnFront<platform::TextInput>(arguments, "text field");
    if (!field->userReturn()) arguments.fail("the field does not have the keyboard (focus or type first)");
}

void cancel(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    auto bar = namedOnFront<platform::SearchBar>(arguments, "search bar");
    if (!bar->userCancel()) arguments.fail("the search bar shows no cancel button");
}

void focus(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    auto field = namedOnFront<platform::TextInput>(arguments, "text field");
    if (!field->userFocus()) arguments.fail("the field does not take the keyboard");
}

void segment(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    auto control = namedOnFront<platform::SegmentedControl>(arguments, "segmented control");
    const std::size_t index = arguments.index(1);
    // Indices count from 0: with 3 segments, 2 is the last one accepted and 3 fails.
    if (index >= static_cast<std::size_t>(control->numberOfSegments())) {
        arguments.fail("the control has " + std::to_string(control->numberOfSegments()) + " segments");
    }
    if (!control->tapSegment(static_cast<int>(index))) arguments.fail("the control cannot be tapped");
}

}  // namespace

std::vector<CommandSpec> inputCommands() {
    return {
        {"type", "type <field> <text>", true, type, "types the text into the front screen's field (replacing its text)"},
        {"return", "return <field>", true, pressReturn, "the keyboard's return or search key in the field"},
        {"cancel", "cancel <field>", true, cancel, "the search bar's cancel button"},
        {"focus", "focus <field>", true, focus, "the user taps into the field"},
        {"segment", "segment <name> <index>", true, segment, "the user taps that segment of the segmented control"},
    };
}

}  // namespace sim
