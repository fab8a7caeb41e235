/*
 * Reads a script line by line and carries out each command on the running window. run() splits a
 * line into words and hands them to runCommand(), which picks the method by the first word; these
 * methods find their target through the screen locator or the page driver and throw when it is
 * missing. The first exception ends the script with its line reported and an error code. Apart
 * from launch and settle, the commands do not wait for the app to come to rest, so a script places
 * settle where it needs the result.
 */
#include "gtk/app/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "NamedButtons.h"
#include "ScreenLocator.h"
#include "ScriptReader.h"
#include "Tokenizer.h"
#include "gtk/app/TrakkoRun.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/TableView.h"
#include "platform/web/WebView.h"

namespace trakko {
namespace {

// Its text is what the user reads after the script position, so each message starts with the
// command or names the offending word.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The limits count arguments without the command itself: "row 0 2" has three words and two
// arguments. Needs at least one word, as the size is unsigned and would wrap at zero.
void expectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most) {
    if (words.size() - 1 < least || words.size() - 1 > most)
        throw CommandError(words[0] + ": wrong number of arguments");
}

std::size_t indexOf(const std::string& word) {
    try {
        std::size_t used = 0;
        const unsigned long value = std::stoul(word, &used);
        // The whole word must be a number. stoul alone would accept "3x" as 3; here one of its two
        // characters was used, so it falls through to the error.
        if (used == word.size()) return value;
    } catch (const std::exception&) {
    }
    // Reached both by a word that is only partly a number and by one for which stoul threw, so the
    // two give the same message.
    throw CommandError("not an index: " + word);
}

double secondsOf(const std::string& word) {
    try {
        std::size_t used = 0;
        const double value = std::stod(word, &used);
        // Zero is allowed and an hour or more is refused. "nan" parses as a number but fails both
        // comparisons, and "1.5s" leaves a character unused.
        if (used == word.size() && value >= 0 && value < 3600) return value;
    } catch (const std::exception&) {
    }
    throw CommandError("not a number of seconds: " + word);
}

}  // namespace

ScriptRunner::ScriptRunner(TrakkoRun& run, std::ostream& out, std::ostream& err)
    : run_(run), out_(out), err_(err), pages_(run.frontEnd()), dump_(run.sandbox()) {}

int ScriptRunner::run(const std::string& script) {
    std::ifstream file;
    // "-" stands for standard input, which needs no opening; the file object then stays unused.
    if (script != "-") {
        file.open(script);
        if (!file) {
            err_ << "trakko: cannot read the script " << script << '\n';
            return exitScriptError;
        }
    }
    std::istream& input = script == "-" ? std::cin : file;
    sim::ScriptReader reader(input, script == "-" ? "stdin" : script);
    while (!quitting_) {
        const auto line = reader.next();
        if (!line) break;
        // Lines the classifier does not call commands are passed over without an error.
        if (sim::classify(line->text).kind != sim::LineKind::Kind::command) continue;
        try {
            const auto words = sim::splitWords(line->text);
            if (!words.empty()) runCommand(words);
        } catch (const std::exception& error) {
            err_ << line->where() << ": " << error.what() << '\n';
            return exitScriptError;
        }
    }
    // Both the end of the input and quit arrive here; after quit the remaining lines are not read.
    return exitOk;
}

void ScriptRunner::runCommand(const std::vector<std::string>& words) {
    const std::string& name = words[0];
    // Comes before the dispatch, so before launch even an unknown command is answered with "launch
    // first". quit is allowed so that a script can end without having launched.
    if (name != "launch" && name != "quit" && !run_.launched()) throw CommandError(name + ": launch first");
    if (name == "launch") return launch();
    if (name == "advance") {
        expectWords(words, 1, 1);
        run_.frontEnd().runFor(secondsOf(words[1]));
        return;
    }
    if (name == "settle") {
        expectWords(words, 0, 0);
        // Giving up is just a warning: the script goes on, and its next command meets the window
        // as it is.
        if (!pages_.settle()) err_ << "trakko: settle gave up after " << PageDriver::settleLimitSeconds << " s\n";
        return;
    }
    if (name == "tab") return tab(words);
    if (name == "tap") return tap(words);
    if (name == "alert") return alert(words);
    if (name == "login") return login(words);
    if (name == "link") return link(words);
    if (name == "button") return button(words);
    if (name == "row") return row(words);
    if (name == "screenshot") return screenshot(words);
    if (name == "dump") return dump();
    if (name == "quit") {
        // Only sets a flag; the loop in run() sees it once this command has returned.
        quitting_ = true;
        return;
    }
    throw CommandError(name + ": not available in the window (trakko-sim has it)");
}

void ScriptRunner::launch() {
    if (run_.launched()) throw CommandError("launch: already launched");
    run_.launch();
    // The next command should find the first screen loaded. Unlike the settle command, a timeout
    // here is not mentioned.
    pages_.settle();
}

void ScriptRunner::tab(const std::vector<std::string>& words) {
    expectWords(words, 1, 1);
    auto tabs = sim::ScreenLocator::tabScreen();
    if (!tabs) throw CommandError("tab: the window shows no tab screen");
    // The tab bar itself decides whether the item can be tapped, so an index it refuses is an
    // error and not ignored.
    if (!tabs->tabBar().tapItemAtIndex(indexOf(words[1]))) throw CommandError("tab: the tab item cannot be tapped");
}

void ScriptRunner::tap(const std::vector<std::string>& words) {
    expectWords(words, 1, 1);
    auto screen = sim::ScreenLocator::frontScreen();
    if (!screen) throw CommandError("tap: no screen is showing");
    const std::string& which = words[1];
    std::shared_ptr<platform::BarButtonItem> item;
    if (which == "right") item = screen->navigationItem().rightBarButtonItem();
    else if (which == "left") item = screen->navigationItem().leftBarButtonItem();
    else if (which == "back") {
        auto stack = screen->navigationController();
        // Popping would work without a visible bar too; the test restricts the command to what a
        // user could tap at this moment.
        if (!stack || stack->isNavigationBarHidden() || !stack->navigationBar().showsBackButton())
            throw CommandError("tap: the navigation bar shows no back button");
        stack->popViewControllerAnimated(true);
        return;
    } else {
        throw CommandError("tap: right, left or back");
    }
    // One error covers a side without an item and an item that does not respond. "back" has
    // already returned above.
    if (!item || !item->tap()) throw CommandError("tap: the " + which + " bar button does nothing");
}

void ScriptRunner::alert(const std::vector<std::string>& words) {
    expectWords(words, 1, 1);
    const std::size_t index = indexOf(words[1]);
    // An alert controller takes precedence: while one is in front, an index it lacks is an error
    // and the older alert view is not tried.
    if (auto controller = sim::ScreenLocator::frontAlertController()) {
        if (!controller->tapAction(index)) throw CommandError("alert: no such button");
        return;
    }
    if (auto view = sim::ScreenLocator::frontAlertView()) {
        if (!view->tapButtonAtIndex(static_cast<int>(index))) throw CommandError("alert: no such button");
        return;
    }
    throw CommandError("alert: no alert is showing");
}

void ScriptRunner::login(const std::vector<std::string>& words) {
    expectWords(words, 2, 2);
    auto webView = PageDriver::shownWebView();
    // submitLogin() keeps trying for its grace period, so a form drawn late by the page is still
    // found. Success means that the form was sent, not that the login was accepted.
    if (!webView || !pages_.submitLogin(*webView, words[1], words[2]))
        throw CommandError("login: the page shows no login form");
}

void ScriptRunner::link(const std::vector<std::string>& words) {
    expectWords(words, 1, 1);
    auto webView = PageDriver::shownWebView();
    // Uses the search-only variant, so a full address is compared with the page's links and never
    // opened by itself.
    if (!webView || !pages_.clickLinkContaining(*webView, words[1]))
        throw CommandError("link: the page has no link to " + words[1]);
}

void ScriptRunner::button(const std::vector<std::string>& words) {
    expectWords(words, 1, 1);
    auto screen = sim::ScreenLocator::frontScreen();
    auto found = screen ? sim::NamedButtons::find(*screen, words[1]) : nullptr;
    // A missing button and one that refuses the tap give the same error.
    if (!found || !found->tap()) throw CommandError("button: the front screen has no button " + words[1]);
}

void ScriptRunner::row(const std::vector<std::string>& words) {
    expectWords(words, 2, 2);
    auto screen = sim::ScreenLocator::frontScreen();
    // Without a front screen the table is null as well, so one check covers both cases.
    auto table = screen ? sim::ScreenLocator::tableViewIn(*screen) : nullptr;
    if (!table) throw CommandError("row: the front screen shows no table");
    const platform::IndexPath path{static_cast<int>(indexOf(words[1])), static_cast<int>(indexOf(words[2]))};
    if (!table->selectRow(path)) throw CommandError("row: the table has no such row");
}

void ScriptRunner::screenshot(const std::vector<std::string>& words) {
    expectWords(words, 1, 1);
    if (!run_.frontEnd().screenshot(words[1])) throw CommandError("screenshot: cannot write " + words[1]);
}

// Printed without indentation, so each dump takes exactly one line, and flushed at once for a
// program reading the output while the script still runs. Composing also uses up the sandbox's
// recorded requests.
void ScriptRunner::dump() { out_ << dump_.compose().dump() << std::endl; }

}  // namespace trakko
