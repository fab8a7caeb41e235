/*
 * Drives the screen commands against a small form in a real window, without launching an
 * application. A line is split into words, looked up in the command table and run against a host
 * that offers little more than the window; the command finds its control by accessibility
 * identifier. The form appends what reaches it to a log, the row lists record selections, and the
 * tests compare these with the script lines. The other side is the front dump, which describes the
 * same visible controls as JSON. The environment must exist before the window, and the window must
 * show the form before a command runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "FrontDump.h"
#include "ScriptError.h"
#include "Tokenizer.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "platform/screen/OverlayView.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/SegmentedControl.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"
#include "platform/screen/TableViewDataSource.h"
#include "platform/screen/TableViewDelegate.h"
#include "platform/screen/TextField.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"
#include "support/TestEnvironment.h"

namespace {

using nlohmann::json;

// A list of rows in one section; captioned rows show a caption above their content.
class Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    Rows(std::optional<std::string> header, std::vector<std::pair<std::string, std::string>> rows, bool captioned)
        : header_(std::move(header)), rows_(std::move(rows)), captioned_(captioned) {}
    // The section is ignored, so the same rows would be given for each section the table asks
    // about.
    int tableViewNumberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(rows_.size()); }
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView&, platform::IndexPath path) override {
        auto cell = std::make_shared<platform::TableViewCell>("cell");
        // The style decides how a row is dumped: a captioned cell gives its first text as "header"
        // and its second as "detail", while the overlay's subtitle cell appears by its first text.
        cell->setStyle(captioned_ ? platform::TableViewCell::Style::captioned : platform::TableViewCell::Style::subtitle);
        // The row comes straight from the table and is not checked, so it must lie below the count
        // reported above.
        cell->setText(rows_[static_cast<std::size_t>(path.row)].first);
        cell->setDetailText(rows_[static_cast<std::size_t>(path.row)].second);
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(platform::TableView&, int) override { return header_; }
    // Keeps the row only, in the order of the taps, so a tap that goes to the wrong table shows up
    // as an entry in the wrong list.
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, platform::IndexPath path) override { selected.push_back(path.row); }

    std::vector<int> selected;

private:
    std::optional<std::string> header_;
    std::vector<std::pair<std::string, std::string>> rows_;
    bool captioned_;
};

// A screen with one of every input the console reaches by name, logging what the user does.
class FormScreen : public platform::ViewController, public platform::SearchBarDelegate {
public:
    std::string className() const override { return "FormScreen"; }

    void loadView() override {
        auto root = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 568});
        auto heading = std::make_shared<platform::Label>();
        heading->setText("Finn");
        // Sits beside the visible heading so that a dump which fails to filter hidden views would
        // list two labels.
        hiddenLabel = std::make_shared<platform::Label>();
        hiddenLabel->setText("hidden");
        hiddenLabel->setHidden(true);
        searchBar = std::make_shared<platform::SearchBar>();
        searchBar->setAccessibilityIdentifier("searchBar");
        searchBar->setPlaceholder("Søk");
        field = std::make_shared<platform::TextField>();
        field->setAccessibilityIdentifier("nameField");
        segments = std::make_shared<platform::SegmentedControl>();
        segments->setAccessibilityIdentifier("segmentedControl");
        segments->setTitles({"Liste", "Kart"});
        // The first segment is chosen before the action is attached, so setting up the form cannot
        // put an entry in the log.
        segments->setSelectedSegmentIndex(0);
        segments->addValueChangedAction([this](platform::SegmentedControl& control) {
            log.push_back("segment " + std::to_string(control.selectedSegmentIndex()));
        });
        button = std::make_shared<platform::Button>();
        button->setAccessibilityIdentifier("locationButton");
        button->setTitle("Her");
        // The action holds a plain pointer to the screen. The screen owns the button, so a shared
        // pointer here would make the two keep each other alive.
        button->addAction([this](platform::Button&) { log.push_back("button"); });
        table = std::make_shared<platform::TableView>();
        overlay = std::make_shared<platform::OverlayView>();
        overlayTable = std::make_shared<platform::TableView>();
        overlay->addSubview(overlayTable);
        // The overlay starts hidden with its own table inside, so the plain table receives row
        // taps until a test shows the overlay.
        overlay->setHidden(true);
        // The order in this list is the view order, and the dump follows it: the search bar is
        // listed before the name field because it is added first.
        for (const auto& view : std::vector<std::shared_ptr<platform::View>>{heading, hiddenLabel, searchBar, field, segments, button, table, overlay}) {
            root->addSubview(view);
        }
        setView(root);
    }

    void viewDidLoad() override {
        // Sharing the screen from itself works only once a shared pointer owns it, so this cannot
        // move to the constructor. The cast is needed to reach the delegate interface, which the
        // view controller base does not have.
        searchBar->setDelegate(std::static_pointer_cast<FormScreen>(shared_from_this()));
        // The tables get their lists only here, after loadView() has made them. One object serves
        // as both data source and delegate, so the rows shown and the selections recorded belong
        // together.
        table->setDataSource(list);
        table->setDelegate(list);
        overlayTable->setDataSource(recent);
        overlayTable->setDelegate(recent);
    }

    bool searchBarShouldBeginEditing(platform::SearchBar&) override {
        log.push_back("begin");
        // The cancel button appears only when editing begins. A "cancel" command is therefore
        // refused on a fresh form and accepted after typing.
        searchBar->setShowsCancelButton(true);
        // Returning true allows the bar to take the focus.
        return true;
    }
    void searchBarTextDidChange(platform::SearchBar&, const std::string& text) override { log.push_back("text " + text); }
    void searchBarCancelButtonClicked(platform::SearchBar&) override { log.push_back("cancel"); }
    // Logs the text that the bar holds at that moment, so an emptied bar gives "search " with
    // nothing after it.
    void searchBarSearchButtonClicked(platform::SearchBar& bar) override { log.push_back("search " + bar.text()); }

    std::vector<std::string> log;
    // Two captioned rows under no section header, which the dump shows as a null header.
    std::shared_ptr<Rows> list = std::make_shared<Rows>(std::nullopt, std::vector<std::pair<std::string, std::string>>{{"Navn", "Kiwi"}, {"Adresse", "Storgata 1"}}, true);
    // One row under a section header, with an empty detail. It differs from the other list in text
    // and length, so the two cannot be confused in a dump.
    std::shared_ptr<Rows> recent = std::make_shared<Rows>("Siste søk", std::vector<std::pair<std::string, std::string>>{{"Sjøgata", ""}}, false);
    std::shared_ptr<platform::Label> hiddenLabel;
    std::shared_ptr<platform::SearchBar> searchBar;
    std::shared_ptr<platform::TextField> field;
    std::shared_ptr<platform::SegmentedControl> segments;
    std::shared_ptr<platform::Button> button;
    std::shared_ptr<platform::TableView> table;
    std::shared_ptr<platform::OverlayView> overlay;
    std::shared_ptr<platform::TableView> overlayTable;
};

// The screen commands need only the window; the host's other parts are not used by them.
class WindowOnlyHost : public sim::ConsoleHost {
public:
    WindowOnlyHost() : ConsoleHost("test", out_, err_) {}
    const std::vector<sim::CommandSpec>& commands() const override { return sim::commandList(); }
    // Reports a launched application although launch() does nothing, so commands that ask find
    // one.
    bool launched() const override { return true; }
    void launch(const platform::ApplicationLaunchOptions&) override {}
    // This and the page commands below answer with a reason instead of acting, so a test that
    // reached them by mistake would get a refusal rather than a silent success.
    sim::Refusal relaunch() override { return "no relaunch"; }
    platform::Environment& environment() override { return platform::Environment::current(); }
    platform::Reachability* scriptedReachability() override { return nullptr; }
    sim::SimSandbox* sandbox() override { return nullptr; }
    std::optional<std::string> variable(const std::string&) const override { return std::nullopt; }
    void advance(double) override {}
    void settle() override {}
    sim::Refusal submitLogin(const std::string&, const std::string&) override { return "no page"; }
    sim::Refusal sendPageEvent(const std::string&, const json&) override { return "no page"; }
    sim::Refusal followLink(const std::string&) override { return "no page"; }
    sim::Refusal confirmMessages(std::optional<long long>) override { return "no page"; }

protected:
    // Returns an empty object because the tests ask for the front dump directly.
    json composeDump() override { return json::object(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
};

class FrontScreenTest : public ::testing::Test {
protected:
    // Declared first because the window's initialiser asks for the current screen environment, and
    // members are built in the order of declaration.
    testing_support::TestEnvironment test;
    platform::Window window{platform::ScreenEnvironment::current(), {320, 568}};
    std::shared_ptr<FormScreen> screen = std::make_shared<FormScreen>();
    WindowOnlyHost host;

    FrontScreenTest() {
        // The form becomes the root before the window is shown, so the window never appears
        // without a screen for the commands to find.
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
    }

    // Runs one script line through the console's command table.
    void run(const std::string& line) {
        auto words = sim::splitWords(line);
        // Takes the first word as the command and leaves the rest as its arguments. The line must
        // hold at least one word, since front() on an empty list is undefined.
        const std::string name = words.front();
        words.erase(words.begin());
        const sim::CommandSpec* command = sim::findCommand(sim::commandList(), name);
        // An unknown name ends this helper before the null pointer is used, but not the test that
        // called it. Errors thrown while splitting or running are left to the caller, which is
        // what refusal() relies on.
        ASSERT_NE(command, nullptr) << name;
        command->run(host, sim::Arguments(name, words));
    }

    std::string refusal(const std::string& line) {
        try {
            // The line really runs, so if it is not refused it has its usual effect on the form.
            // An empty result means that it was accepted.
            run(line);
        } catch (const sim::ScriptError& error) {
            return error.what();
        }
        return {};
    }

    json front() {
        json dump = json::object();
        // Adds to a fresh object on each call, so the result shows the form as it is now, and a
        // test can compare before and after a change.
        sim::FrontDump::addTo(dump);
        return dump["front"];
    }
};

TEST_F(FrontScreenTest, theDumpShowsWhatIsVisibleInViewOrder) {
    const json shown = front();
    EXPECT_EQ(shown["screen"], "FormScreen");
    EXPECT_EQ(shown["labels"], json::array({"Finn"})) << "hidden labels are not listed";
    // Search bars and text fields share one list. Only the search bar was given a placeholder, so
    // the other reports an empty one instead of leaving the member out.
    EXPECT_EQ(shown["fields"], json::parse(R"([{"name":"searchBar","text":"","placeholder":"Søk"},
                                              {"name":"nameField","text":"","placeholder":""}])"));
    EXPECT_EQ(shown["buttons"], json::parse(R"([{"name":"locationButton","title":"Her","enabled":true}])"));
    EXPECT_EQ(shown["segments"], json::parse(R"([{"name":"segmentedControl","titles":["Liste","Kart"],"selected":0}])"));
    EXPECT_EQ(shown["table"], json::parse(R"([{"header":null,"rows":[{"header":"Navn","detail":"Kiwi"},
                                                                     {"header":"Adresse","detail":"Storgata 1"}]}])"));
    // A hidden overlay is null rather than an empty array. Once shown it becomes the list of its
    // rows' texts, without their section header.
    EXPECT_TRUE(shown["overlay"].is_null());

    screen->overlay->setHidden(false);
    EXPECT_EQ(front()["overlay"], json::array({"Sjøgata"}));
}

TEST_F(FrontScreenTest, typingFocusesTheFieldAndReplacesItsTextWithAJsonStringWord) {
    run("type searchBar \"Sjøgata 12\"");
    run("type searchBar \"\"");
    run("return searchBar");
    run("cancel searchBar");
    // Typing twice gives only one "begin", because the bar keeps the focus in between. The second
    // text replaces the first instead of being added to it: "text " stands for the empty string,
    // and the search that follows sees an empty bar.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"begin", "text Sjøgata 12", "text ", "search ", "cancel"}));
    // Cancelling only tells the delegate, and this one does not give up the focus, so the bar
    // still has the keyboard.
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
}

TEST_F(FrontScreenTest, segmentsAndButtonsAreTappedByName) {
    run("segment segmentedControl 1");
    run("segment segmentedControl 1");
    run("button locationButton");
    // The form starts on segment 0, so the first command is a change and logs "segment 1". The
    // second chooses what is already chosen and logs nothing.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"segment 1", "button"})) << "the selected segment sends no change";
    EXPECT_EQ(front()["segments"][0]["selected"], 1);
}

TEST_F(FrontScreenTest, rowTapsReachTheOverlayWhileItShows) {
    // The first number is the section and the second the row, so this selects row 1, as the list
    // records. With the overlay showing, the same command goes to the overlay's table and leaves
    // the first list unchanged.
    run("row 0 1");
    screen->overlay->setHidden(false);
    run("row 0 0");
    EXPECT_EQ(screen->list->selected, std::vector<int>{1});
    EXPECT_EQ(screen->recent->selected, std::vector<int>{0});
}

TEST_F(FrontScreenTest, commandsThatCannotActAreRefused) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"type nosuch text", "has no text field \"nosuch\" (it has: searchBar nameField)"},
        {"return nameField", "does not have the keyboard"},
        {"cancel searchBar", "shows no cancel button"},
        {"cancel nameField", "has no search bar \"nameField\""},
        {"segment segmentedControl 2", "has 2 segments"},
        {"type searchBar \"unterminated", "unterminated string"},
    };
    // The refusals leave the form without focus or a cancel button, so the cases do not prepare
    // the ground for one another. With two segments the valid indexes are 0 and 1, so 2 is the
    // first one refused.
    for (const auto& c : cases) {
        // The text after the check is built only when the check fails, so the line runs a second
        // time only then.
        EXPECT_NE(refusal(c.line).find(c.message), std::string::npos) << c.line << ": " << refusal(c.line);
    }
    // A hidden field is still known by name, so the message differs from that for an unknown one.
    screen->field->setHidden(true);
    EXPECT_NE(refusal("focus nameField").find("is not showing"), std::string::npos);
}

TEST_F(FrontScreenTest, aShowingAlertRefusesTapsOnTheScreenBelow) {
    auto alert = platform::AlertController::alertControllerWithTitle("Oops", "", platform::AlertController::Style::alert);
    alert->addAction(platform::AlertAction::actionWithTitle("Ok", platform::AlertAction::Style::defaultStyle, nullptr));
    // Presented without animation and with no completion, so the alert covers the form before the
    // commands below are tried.
    screen->presentViewController(alert, false, nullptr);
    for (const char* line : {"button locationButton", "row 0 0", "type searchBar x", "segment segmentedControl 1", "focus nameField"}) {
        EXPECT_NE(refusal(line).find("an alert is showing (\"Oops\")"), std::string::npos) << line;
    }
    // The refusals come before any effect: not even the "begin" of a focus or the press of the
    // button has reached the form.
    EXPECT_TRUE(screen->log.empty());
    // The alert's own command is not refused while it shows. The number picks the action by
    // position, here the single "Ok".
    run("alert 0");
}

}  // namespace
