/*
 * Performs a user's taps and swipes on what the window shows. The handlers look up their target
 * through the screen locator or the named buttons, act on it, and turn a missing target or a
 * refused action into a failed command. All but the alert command first call refuseUnderAlert,
 * either in tab itself or through frontScreen, which frontStack also builds on. The code after a
 * failure relies on fail not returning, since it goes on to use the pointer just tested.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "ModalGuard.h"
#include "NamedButtons.h"
#include "ScreenDescription.h"
#include "ScreenLocator.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/TableView.h"

namespace sim {
namespace {

std::shared_ptr<platform::ViewController> frontScreen(const Arguments& arguments) {
    // Comes before the lookup, so a screen behind an alert is never handed to a command.
    refuseUnderAlert(arguments);
    auto screen = ScreenLocator::frontScreen();
    if (!screen) arguments.fail("no screen is showing");
    return screen;
}

std::shared_ptr<platform::NavigationController> frontStack(const Arguments& arguments) {
    auto screen = frontScreen(arguments);
    auto stack = screen->navigationController();
    if (!stack) arguments.fail("the front screen " + screen->className() + " is in no navigation stack");
    return stack;
}

void tab(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    const std::size_t index = arguments.index(0);
    // This command looks for the tab screen and not the front screen, so it has to make the alert
    // check itself.
    refuseUnderAlert(arguments);
    auto tabs = ScreenLocator::tabScreen();
    if (!tabs) arguments.fail("the window shows no tab screen");
    // Anything presented covers the tab bar, even when the tab screen itself is found; the message
    // names the last screen of the chain.
    if (const auto presented = ScreenLocator::presentedChain(); !presented.empty()) {
        arguments.fail("the tab bar is covered by " + presented.back()->className());
    }
    // With three tabs, 0 to 2 pass and 3 is refused here with the count. A failed tap further down
    // then has some other cause than the range.
    if (index >= tabs->viewControllers().size()) {
        arguments.fail("there are " + std::to_string(tabs->viewControllers().size()) + " tabs");
    }
    if (!tabs->tabBar().tapItemAtIndex(index)) arguments.fail("the tab item cannot be tapped");
}

void tapBarButton(const Arguments& arguments, const std::shared_ptr<platform::BarButtonItem>& item, const char* side) {
    if (!item) arguments.fail(std::string("the front screen has no ") + side + " bar button");
    // Separate from the missing item above: here the button exists, but its tap reported that
    // nothing was done.
    if (!item->tap()) arguments.fail(std::string("the ") + side + " bar button does nothing");
}

// The scanner's torch button ("button blitzButton").
void tapTorch(const Arguments& arguments, platform::ViewController& screen) {
    auto torch = NamedButtons::find(screen, "blitzButton");
    if (!torch) arguments.fail("the front screen " + screen.className() + " has no torch button");
    if (!torch->tap()) arguments.fail("the torch button cannot be tapped");
}

void tap(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    const std::string& which = arguments.choice(0, {"right", "left", "back", "torch"});
    auto screen = frontScreen(arguments);
    if (which == "torch") return tapTorch(arguments, *screen);
    if (which == "right") return tapBarButton(arguments, screen->navigationItem().rightBarButtonItem(), "right");
    if (which == "left") return tapBarButton(arguments, shownLeftItem(screen->navigationItem()), "left");
    // What remains is "back", the one choice that needs a navigation stack; the others also work
    // on a screen outside one.
    auto stack = frontStack(arguments);
    // Popping is a direct call on the stack and not a tap on a control, so these checks make sure
    // the user would have a back button to tap.
    if (stack->isNavigationBarHidden() || !stack->navigationBar().showsBackButton()) {
        arguments.fail("the navigation bar shows no back button");
    }
    stack->popViewControllerAnimated(true);
}

void alert(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    const std::size_t index = arguments.index(0);
    // The alert view is tried before the alert controller. If both are showing, the view alone
    // gets the tap, and a button it lacks fails the command without trying the controller.
    if (auto view = ScreenLocator::frontAlertView()) {
        if (!view->tapButtonAtIndex(static_cast<int>(index))) arguments.fail("the alert has no button " + std::to_string(index));
        return;
    }
    if (auto controller = ScreenLocator::frontAlertController()) {
        if (!controller->tapAction(index)) arguments.fail("the alert's button " + std::to_string(index) + " cannot be tapped");
        return;
    }
    arguments.fail("no alert is showing");
}

void swipeBack(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(0, 1);
    // Without a word the swipe is completed; has is tested first because choice reads the word.
    const bool cancel = arguments.has(0) && arguments.choice(0, {"cancel"}) == "cancel";
    auto stack = frontStack(arguments);
    // A cancelled swipe is begun as well, so "swipe-back cancel" also fails where the stack cannot
    // be swiped. Once begun, the pop is ended by exactly one of the two calls below.
    if (!stack->beginInteractivePop()) arguments.fail("the navigation stack cannot be swiped back");
    if (cancel) {
        stack->cancelInteractivePop();
    } else {
        stack->finishInteractivePop();
    }
}

void row(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    // The section comes first: "row 1 0" builds the path {1, 0}, which is row 0 of section 1.
    const platform::IndexPath path{static_cast<int>(arguments.index(0)), static_cast<int>(arguments.index(1))};
    auto screen = frontScreen(arguments);
    auto table = ScreenLocator::frontTableIn(*screen);
    if (!table) arguments.fail("the front screen " + screen->className() + " shows no table");
    if (!table->selectRow(path)) arguments.fail("the table has no such row");
}

void button(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    auto screen = frontScreen(arguments);
    auto found = NamedButtons::find(*screen, arguments.word(0));
    if (!found) {
        std::string names;
        // Each name brings its own leading space, so buttons a and b make the message read "it
        // has: a b"; with no buttons it reads "it has: none".
        for (const auto& name : NamedButtons::namesOf(*screen)) names += " " + name;
        arguments.fail("the front screen " + screen->className() + " has no such button (it has:" +
                       (names.empty() ? std::string(" none") : names) + ")");
    }
    // The button was found by name, so a failure here is about its tap and not about a misspelt
    // name.
    if (!found->tap()) arguments.fail("the button cannot be tapped");
}

}  // namespace

std::vector<CommandSpec> screenCommands() {
    return {
        {"tab", "tab <index>", true, tab,
         "the user taps the tab item"},
        {"tap", "tap right|left|back|torch", true, tap,
         "the user taps the front screen's right or left bar button, its back button, or the scanner's torch"},
        {"alert", "alert <button index>", true, alert,
         "the user taps that button of the front alert"},
        {"swipe-back", "swipe-back [cancel]", true, swipeBack,
         "the interactive swipe back on the front navigation stack, completed or cancelled"},
        {"row", "row <section> <row>", true, row,
         "the user taps that table row of the front screen"},
        {"button", "button <name>", true, button,
         "the user taps the front screen's button of that name (loginButton, registerButton)"},
    };
}

}  // namespace sim
