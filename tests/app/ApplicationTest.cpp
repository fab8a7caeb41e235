/*
 * Drives the application object through launch, activation, background, shortcuts and external
 * addresses, and checks what its delegate is told and in which order. A recording delegate writes
 * down each call with the application state at that moment, so one list comparison covers both
 * order and state. The fixture gives every test a new environment, a main storyboard with one
 * plain screen and a new delegate. The last test looks at the settings file instead, to see when
 * values reach the disk.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include "platform/Bundle.h"
#include "platform/JsonObjectFile.h"
#include "platform/UserDefaults.h"
#include "platform/Environment.h"
#include "platform/outside/HeadlessExternalOpener.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"
#include "support/TestEnvironment.h"

namespace {

// Notes every call, with the application state at that moment.
class RecordingDelegate : public platform::ApplicationDelegate {
public:
    std::vector<std::string> calls;
    // What the delegate answers to launch; a test sets it to false to see that the answer is
    // passed on.
    bool launchAnswer = true;
    std::shared_ptr<platform::Window> window;

    std::shared_ptr<platform::Window> applicationWindow() const override { return window; }
    void setApplicationWindow(std::shared_ptr<platform::Window> w) override { window = std::move(w); }

    bool applicationDidFinishLaunchingWithOptions(platform::Application& app,
                                                  const platform::ApplicationLaunchOptions&) override {
        note("launch", app);
        return launchAnswer;
    }
    void applicationDidBecomeActive(platform::Application& app) override { note("active", app); }
    void applicationWillResignActive(platform::Application& app) override { note("resign", app); }
    void applicationDidEnterBackground(platform::Application& app) override { note("background", app); }
    void applicationWillEnterForeground(platform::Application& app) override { note("foreground", app); }
    void applicationWillTerminate(platform::Application& app) override { note("terminate", app); }
    void applicationPerformActionForShortcutItemCompletionHandler(platform::Application& app,
                                                                  const platform::ShortcutItem& item,
                                                                  ShortcutCompletion completion) override {
        note("shortcut " + item.type, app);
        // Completes at once, with true for the type "yes" alone, so a test picks the answer
        // through the item's type.
        completion(item.type == "yes");
    }

private:
    void note(const std::string& call, platform::Application& app) {
        // Indexed by the numeric value of the state, so the order must match the enumeration:
        // active 0, inactive 1, background 2.
        static const char* states[] = {"active", "inactive", "background"};
        std::string line = call + " (" + states[static_cast<int>(app.applicationState())] + ")";
        // Only the launch line tells about the window, which shows whether it was already set when
        // the delegate was called.
        if (call == "launch") line += window ? " window" : " no window";
        calls.push_back(line);
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    // Declared first, so the environment exists before sharedApplication() is called for the
    // member below and is destroyed after the other members.
    testing_support::TestEnvironment test;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    platform::Application& app = platform::Application::sharedApplication();

    void SetUp() override {
        auto main = std::make_shared<platform::Storyboard>("Main");
        // The name and the initial scene are what launch needs to build the main window by itself.
        main->addScene("root", [] { return std::make_shared<platform::ViewController>(); });
        main->setInitialScene("root");
        platform::Storyboard::registerStoryboard(main);
        app.setDelegate(delegate);
    }
};

// A false answer from the delegate becomes the result of launch but stops nothing: the window is
// still made and the application becomes active. "no window" in the first line shows that the
// window is set only after the delegate's launch call.
TEST_F(ApplicationTest, launchFinishesThenShowsTheMainWindowThenBecomesActive) {
    delegate->launchAnswer = false;
    EXPECT_FALSE(app.launch());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch (inactive) no window", "active (active)"}));
    ASSERT_NE(delegate->window, nullptr);
    EXPECT_TRUE(delegate->window->isKeyWindow());
    EXPECT_TRUE(delegate->window->isVisible());
    EXPECT_EQ(delegate->window->bounds().size, (platform::Size{375, 667}));
    // A second launch repeats the answer without calling the delegate, so the count stays at two.
    EXPECT_FALSE(app.launch());
    EXPECT_EQ(delegate->calls.size(), 2u);
}

TEST_F(ApplicationTest, withoutAMainStoryboardThereIsNoWindow) {
    // The null override takes away the storyboard's name; launch then succeeds and becomes active
    // without a window.
    test.environment().bundle().setInfoDictionaryOverride(platform::Application::mainStoryboardKey, nullptr);
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(delegate->window, nullptr);
    EXPECT_EQ(app.applicationState(), platform::Application::State::active);
}

TEST_F(ApplicationTest, aBackgroundLaunchBecomesActiveOnlyWhenTheUserOpensIt) {
    platform::ApplicationLaunchOptions options;
    options.location = true;
    options.inBackground = true;
    app.launch(options);
    EXPECT_EQ(app.applicationState(), platform::Application::State::background);
    // From the background this call has no effect, so the list still holds just the launch. Coming
    // to the foreground is what leads to activation.
    app.becomeActive();
    EXPECT_EQ(delegate->calls.size(), 1u);
    app.enterForeground();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"launch (inactive) no window", "foreground (inactive)",
                                                         "active (active)"}));
}

// Going to the background from the active state resigns first, and coming back activates without a
// separate becomeActive(). The repeated enterBackground() and resignActive() add no lines, so ten
// calls after the launch would not mean ten notices. Terminating while active does not resign
// first.
TEST_F(ApplicationTest, leavingAndComingBackFollowThePlatformOrder) {
    app.launch();
    delegate->calls.clear();
    app.enterBackground();
    app.enterBackground();
    app.enterForeground();
    app.resignActive();
    app.resignActive();
    app.becomeActive();
    app.terminate();
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"resign (inactive)", "background (background)", "foreground (inactive)",
                                        "active (active)", "resign (inactive)", "active (active)",
                                        "terminate (active)"}));
}

TEST_F(ApplicationTest, shortcutsAnswerWhatTheDelegateCompletesWith) {
    app.launch();
    // The result is the value the delegate hands to the completion, not merely that the item was
    // delivered.
    EXPECT_TRUE(app.performShortcut(platform::ShortcutItem::withType("yes", "", "")));
    EXPECT_FALSE(app.performShortcut(platform::ShortcutItem::withType("no", "", "")));
    app.setShortcutItems({platform::ShortcutItem::withType("a", "A", "icon")});
    EXPECT_EQ(app.shortcutItems().size(), 1u);
}

TEST_F(ApplicationTest, externalAddressesGoToTheOpener) {
    auto opener = std::make_shared<platform::HeadlessExternalOpener>();
    // The headless opener takes every well-formed scheme except those listed here.
    opener->setUnhandledSchemes({"fb"});
    app.setExternalOpener(opener);
    EXPECT_TRUE(app.canOpenURL("https://example.invalid/a"));
    // Upper case in the scheme and a missing "//" are both accepted, whereas an address with no
    // scheme or an empty one is refused.
    EXPECT_TRUE(app.canOpenURL("MAILTO:someone@example.invalid"));
    EXPECT_FALSE(app.canOpenURL("fb://profile"));
    EXPECT_FALSE(app.canOpenURL("no scheme here"));
    EXPECT_FALSE(app.canOpenURL(":nothing"));
    EXPECT_TRUE(app.openURL("https://example.invalid/a"));
    EXPECT_FALSE(app.openURL("fb://profile"));
    // Neither asking with canOpenURL() nor a refused openURL() is recorded, so one address
    // remains.
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://example.invalid/a"});
}

// Launch answers true by default, while shortcuts and incoming addresses answer false, as nobody
// handles them. The state still changes.
TEST_F(ApplicationTest, withoutADelegateTheEntryPointsOnlyMoveTheState) {
    app.setDelegate(nullptr);
    EXPECT_TRUE(app.launch());
    EXPECT_FALSE(app.performShortcut(platform::ShortcutItem::withType("x", "", "")));
    EXPECT_FALSE(app.openURLFromApplication("x://y", "z"));
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), platform::Application::State::background);
}

}  // namespace

namespace {

// Each way of leaving the active state has to write pending settings to the file, for the process
// may get no later chance. Termination stands last, as nothing follows it.
TEST_F(ApplicationTest, settingsAreWrittenAtOnceWhenTheApplicationMayBeSuspendedOrEnd) {
    const std::pair<const char*, std::function<void(platform::Application&)>> transitions[] = {
        {"resign", [](platform::Application& a) { a.resignActive(); }},
        {"background", [](platform::Application& a) { a.enterBackground(); }},
        {"terminate", [](platform::Application& a) { a.terminate(); }},
    };
    app.launch();
    platform::UserDefaults& defaults = test.environment().userDefaults();
    defaults.setWriteDelay(std::chrono::hours(1));  // only a flush writes during the test
    for (const auto& [name, transition] : transitions) {
        SCOPED_TRACE(name);
        // Brings the application back from whatever the previous row left: the first call undoes
        // the background, the second a mere resignation.
        app.enterForeground();
        app.becomeActive();
        defaults.setString("last", name);
        // With the delay of an hour this does not write yet, which the assertion below confirms.
        defaults.synchronize();
        // The file is read anew from disk, as the defaults object would answer from memory. From
        // the second row on it still holds the previous name, so the check is for a different
        // value and not for an empty one.
        ASSERT_NE(platform::JsonObjectFile(defaults.file(), 0600, {}).load().value("last", ""), name) << "not yet written";
        transition(app);
        EXPECT_EQ(platform::JsonObjectFile(defaults.file(), 0600, {}).load().value("last", ""), name);
    }
}

}  // namespace
