/*
 * Runs the application delegate through its launch variants: ordinary, test host, push payload,
 * location relaunch and quick action. Recording handlers and headless outside packages note what
 * the delegate hands over, and the tests compare those notes with the expected calls, stored
 * settings and return value. Handlers, settings and subscriptions have to be in place before
 * launch() because the launch itself uses them. Tests that loop over cases build a fresh
 * environment for each case and drop the delegate before that environment ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/AppEvents.h"
#include "app/OutsidePackageSettings.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNPushHandling.h"
#include "app/SettingsStore.h"
#include "app/AppShellTestSupport.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "platform/outside/HeadlessCrashReporter.h"
#include "platform/outside/HeadlessRatingPrompt.h"
#include "platform/outside/HeadlessSocialNetworkSDK.h"
#include "services/DebugLog.h"

namespace {

using app_shell_test::AppShellTest;
using app_shell_test::EventRecorder;

// Records what the lifecycle hands over to push handling.
class RecordingPushHandling : public RVNPushHandling {
public:
    // Lives outside the handler because install() takes the handler over as a unique_ptr, and the
    // test still has to read the numbers afterwards.
    struct Log {
        int registrations = 0;
        int activations = 0;
        std::optional<nlohmann::json> launchPayload;
    };
    explicit RecordingPushHandling(Log& log) : log_(log) {}
    void registerForPush(KDVAppDelegate&) override { ++log_.registrations; }
    // Keeps a copy of the payload and passes its packageId on to the delegate. A payload without
    // that key stores an empty string instead of throwing.
    void handleLaunchNotification(KDVAppDelegate& delegate, const nlohmann::json& payload) override {
        log_.launchPayload = payload;
        delegate.setPackageIDToOpenOnStart(payload.value("packageId", ""));
    }
    void applicationDidBecomeActive(KDVAppDelegate&) override { ++log_.activations; }

private:
    // A reference, so the Log must outlive every call made to the installed handler.
    Log& log_;
};

class RecordingGeofencing : public RVNGeofencingHandling {
public:
    explicit RecordingGeofencing(int& checks) : checks_(checks) {}
    void checkForUpdatedPackages() override { ++checks_; }

private:
    // Refers to a counter owned by the test, which must stay alive as long as the handler can be
    // called.
    int& checks_;
};

// Sets an environment variable for one test and restores it.
class ScopedVariable {
public:
    // A null value means the variable is removed for the duration. The name is kept as a bare
    // pointer, so it has to outlive this object; string constants do. The old value is copied into
    // a string before the change because setenv may invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, which differs from leaving it empty.
    ~ScopedVariable() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

class KDVAppDelegateLaunch : public AppShellTest {
protected:
    // Removes the test host variable for the length of each test, since a value inherited from the
    // surrounding test runner could turn every launch here into the shortened one.
    ScopedVariable noTestHost{KDVAppDelegate::testHostVariable, nullptr};
};

TEST_F(KDVAppDelegateLaunch, tellsTheOutsidePackagesInTheLaunchOrderOfEachBrand) {
    struct Case {
        bool veskoApp;
        std::vector<std::string> expected;
    };
    const std::string mainBeta = OutsidePackageSettings::crashReporterBetaIdentifier(false);
    const std::string mainLive = OutsidePackageSettings::crashReporterLiveIdentifier(false);
    const std::string sisterBeta = OutsidePackageSettings::crashReporterBetaIdentifier(true);
    // The lists are compared whole, so an extra, missing or reordered call fails. The main brand
    // ends with the social SDK and never touches the rating prompt. The sister brand sets the
    // prompt's appId before anything else, but reports the launch to it and sets its delegate
    // after the crash reporter has started.
    const Case cases[] = {
        {false,
         {"analytics.trackerWithTrackingId UA-48210913-1", "analytics.trackUncaughtExceptions true",
          "analytics.dispatchInterval 20", "crashReporter.configure " + mainBeta + " " + mainLive,
          "crashReporter.start", "socialSDK.didFinishLaunching", "socialSDK.activateApp"}},
        {true,
         {"ratingPrompt.appId 1012345678", "analytics.trackerWithTrackingId UA-48210913-2",
          "analytics.trackUncaughtExceptions true", "analytics.dispatchInterval 20",
          "ratingPrompt.settings days 0 uses 20 events -1 remind 7 debug false",
          "crashReporter.configure " + sisterBeta + " LIVE_IDENTIFIER", "crashReporter.start",
          "ratingPrompt.appLaunched true", "ratingPrompt.delegate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.veskoApp ? "sister brand" : "main brand");
        testing_support::TestEnvironment run;
        useBrand(c.veskoApp);
        install();
        EXPECT_TRUE(launch());
        EXPECT_EQ(outside().callLog().calls(), c.expected);
        EXPECT_EQ(outside().headlessRatingPrompt()->delegate() != nullptr, c.veskoApp);
        // The delegate goes first, because the environment it was launched in is destroyed at the
        // end of this pass.
        delegate.reset();
    }
}

TEST_F(KDVAppDelegateLaunch, crashIdentifiersAreThirtyTwoLowerCaseHexDigitsExceptTheSisterPlaceholder) {
    for (const std::string& identifier :
         {OutsidePackageSettings::crashReporterBetaIdentifier(false),
          OutsidePackageSettings::crashReporterLiveIdentifier(false),
          OutsidePackageSettings::crashReporterBetaIdentifier(true)}) {
        EXPECT_EQ(identifier.size(), 32u) << identifier;
        EXPECT_EQ(identifier.find_first_not_of("0123456789abcdef"), std::string::npos) << identifier;
    }
    EXPECT_EQ(OutsidePackageSettings::crashReporterLiveIdentifier(true), "LIVE_IDENTIFIER");
}

TEST_F(KDVAppDelegateLaunch, setsUpThePoolLoggerDefaultsAndWindow) {
    // Planted before the launch so that the later check proves the launch deleted it, not merely
    // that it never existed.
    SettingsStore::keychain().setData(SettingsKeys::legacySessionCookie, "old");
    ASSERT_TRUE(launch());

    EXPECT_TRUE(delegate->firstTimeStartingApp());
    EXPECT_NE(delegate->processPool(), nullptr);
    EXPECT_EQ(delegate->fileLogger(), &DebugLog::shared());
    EXPECT_FALSE(SettingsStore::keychain().data(SettingsKeys::legacySessionCookie));

    auto& defaults = SettingsStore::defaults();
    // Comparing with false, not just testing for it, shows that the launch wrote a value: a key
    // that was never set would not compare equal to false if boolValue returned an empty optional.
    EXPECT_EQ(defaults.boolValue(SettingsKeys::isPushActivated), false);
    EXPECT_EQ(defaults.boolValue(SettingsKeys::isOauthTokenSet), false);
    EXPECT_EQ(defaults.boolValue(SettingsKeys::appBadgeChangedKey), false);
    EXPECT_EQ(defaults.boolValue(SettingsKeys::firstTimeLoggedIn), true);
    EXPECT_EQ(defaults.integer(SettingsKeys::geofencingStatus), 0);

    ASSERT_NE(tabs(), nullptr);
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_TRUE(delegate->window()->isVisible());
    EXPECT_EQ(application().applicationState(), platform::Application::State::active);
    EXPECT_EQ(application().appearance().navigationBarTranslucent, false);
    EXPECT_EQ(application().appearance().tabBarTintColor, platform::Color::white());
    EXPECT_EQ(application().appearance().navigationBarTintColor, platform::Color::fromRGB255(204, 0, 51));
}

TEST_F(KDVAppDelegateLaunch, testHostLaunchDoesNothingButAnswerTrue) {
    struct Case {
        const char* injectedBundle;
        bool testHost;
    };
    // The .octest extension is what marks a test host. A .xctest bundle launches normally, and so
    // does a file merely called octest, which has no extension.
    const Case cases[] = {
        {"/tmp/Trakko Tests.octest", true},
        {"/tmp/TrakkoTests.xctest", false},
        {"/tmp/octest", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.injectedBundle);
        testing_support::TestEnvironment run;
        ScopedVariable injected(KDVAppDelegate::testHostVariable, c.injectedBundle);
        install();
        EXPECT_TRUE(launch());
        // True on both paths, so the flag can't tell a shortened launch from a full one; the
        // checks below do that.
        EXPECT_TRUE(delegate->firstTimeStartingApp());
        EXPECT_EQ(delegate->processPool() == nullptr, c.testHost);
        EXPECT_EQ(delegate->fileLogger() == nullptr, c.testHost);
        EXPECT_EQ(analytics().defaultTracker() == nullptr, c.testHost);
        // The full launch writes this default, so a null here shows that the settings step was
        // skipped.
        EXPECT_EQ(SettingsStore::defaults().object(SettingsKeys::firstTimeLoggedIn).is_null(), c.testHost);
        EXPECT_EQ(application().appearance().tabBarTintColor.has_value(), !c.testHost);
        delegate.reset();
    }
}

TEST_F(KDVAppDelegateLaunch, pushRegistrationIsAskedForOnlyAfterAnEarlierLogin) {
    struct Case {
        std::optional<bool> firstTimeLoggedIn;
        int registrations;
    };
    // An absent setting behaves like true: both mean nobody has logged in before, so no
    // registration is asked for. Only a stored false leads to one.
    const Case cases[] = {{std::nullopt, 0}, {true, 0}, {false, 1}};
    for (const Case& c : cases) {
        testing_support::TestEnvironment run;
        RecordingPushHandling::Log log;
        RVNPushHandling::install(std::make_unique<RecordingPushHandling>(log));
        // Must be stored before launch(), which reads it to decide about the registration.
        if (c.firstTimeLoggedIn) SettingsStore::setBool(SettingsKeys::firstTimeLoggedIn, *c.firstTimeLoggedIn);
        launch();
        EXPECT_EQ(log.registrations, c.registrations);
        // Independent of the login setting, as every one of these launches ends with a single
        // activation.
        EXPECT_EQ(log.activations, 1);
        delegate.reset();
    }
}

TEST_F(KDVAppDelegateLaunch, launchingPushPayloadGoesToPushHandling) {
    RecordingPushHandling::Log log;
    RVNPushHandling::install(std::make_unique<RecordingPushHandling>(log));
    platform::ApplicationLaunchOptions options;
    options.remoteNotification = nlohmann::json{{"packageId", "70712345678901234"}, {"packageDirection", "receive"}};
    EXPECT_TRUE(launch(options));
    ASSERT_TRUE(log.launchPayload);
    EXPECT_EQ(*log.launchPayload, *options.remoteNotification);
    // The recording handler wrote this value through the delegate reference it was given, so the
    // check also shows that push handling received this delegate.
    EXPECT_EQ(delegate->packageIDToOpenOnStart(), "70712345678901234");
}

TEST_F(KDVAppDelegateLaunch, locationRelaunchStoresLoginAndPostsRefreshesBeforeAnyScreenExists) {
    install();
    // Starts as true so that the later EXPECT_FALSE also fails when the callback never runs.
    bool windowExistedAtPost = true;
    std::vector<const void*> senders;
    // Subscribed after install() and before launch(): the callback needs the delegate to exist,
    // and the event is posted during the launch. Checking the stored login inside the callback
    // proves that it was written before the post, which a check after launch() could not show.
    auto refresh = AppEvents::subscribe(AppEvents::callbackEventForRefreshNotification,
                                        [&](const platform::Notification& notification) {
                                            windowExistedAtPost = delegate->window() != nullptr;
                                            EXPECT_EQ(SettingsStore::defaults().boolValue(SettingsKeys::isUserLoggedIn), true);
                                            senders.push_back(notification.sender);
                                        });
    EventRecorder reload(AppEvents::reloadProfileNotification);
    platform::ApplicationLaunchOptions options;
    options.location = true;
    options.inBackground = true;
    EXPECT_TRUE(launch(options));

    EXPECT_FALSE(windowExistedAtPost);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], delegate.get());
    EXPECT_EQ(reload.senders(), std::vector<const void*>{delegate.get()});
    EXPECT_TRUE(RVNOAuthTokenStore::isUserLoggedIn());
    // The launch began in the background and must stay there, without the activation that ordinary
    // launches get.
    EXPECT_EQ(application().applicationState(), platform::Application::State::background);
}

TEST_F(KDVAppDelegateLaunch, quickActionLaunchAnswersFalseAndRunsOnceAtTheFirstActivation) {
    install();
    EventRecorder signin(AppEvents::signinNotification);
    platform::ApplicationLaunchOptions options;
    // An empty subtitle is not needed for matching; the type alone selects the action, while the
    // title and icon are display data.
    options.shortcutItem = platform::ShortcutItem::withType("shortcut.signin", "Logg inn", "3D_login");

    // Starts as true, so the check below fails unless the observer runs and finds the stored item
    // already cleared. Clearing it before the action runs keeps the action from being started a
    // second time.
    bool answerSeenWhileLaunching = true;
    auto observer = AppEvents::subscribe(AppEvents::signinNotification, [&](const platform::Notification&) {
        answerSeenWhileLaunching = delegate->launchedShortcutItem().has_value();
    });
    // False tells the platform that the launch has taken care of the shortcut itself. The item
    // waits in the delegate until the activation at the end of launch(), which is why the event
    // has already been counted on return.
    EXPECT_FALSE(launch(options));
    EXPECT_EQ(signin.count(), 1u);
    EXPECT_FALSE(answerSeenWhileLaunching);
    EXPECT_FALSE(delegate->launchedShortcutItem());
    EXPECT_EQ(events(), std::vector<std::string>{"Hurtighandling/Logg inn/"});

    // A second activation finds no stored item, so the count stays at 1. Due work is run first so
    // that a late repeat would be seen.
    application().enterBackground();
    application().enterForeground();
    queue().runDue();
    EXPECT_EQ(signin.count(), 1u);
}

TEST_F(KDVAppDelegateLaunch, quickActionLaunchWithoutPlatformSupportIsAnOrdinaryLaunch) {
    install();
    // Has to be set before the launch, where the delegate decides whether to look at the shortcut.
    // Without support the answer is true and the item is never run, even though the options carry
    // one.
    application().setSupportsShortcutItems(false);
    EventRecorder signin(AppEvents::signinNotification);
    platform::ApplicationLaunchOptions options;
    options.shortcutItem = platform::ShortcutItem::withType("shortcut.signin", "Logg inn", "3D_login");
    EXPECT_TRUE(launch(options));
    EXPECT_EQ(signin.count(), 0u);
}

TEST_F(KDVAppDelegateLaunch, everyActivationChecksGeofencesAndHandsOverToPush) {
    int checks = 0;
    RVNGeofencingHandling::install(std::make_unique<RecordingGeofencing>(checks));
    RecordingPushHandling::Log log;
    RVNPushHandling::install(std::make_unique<RecordingPushHandling>(log));
    launch();
    // The launch already activated the application once, so this round trip brings each of the
    // three counts to 2.
    application().resignActive();
    application().becomeActive();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(log.activations, 2);
    EXPECT_EQ(outside().headlessSocialNetworkSDK()->activations(), 2);
}

}  // namespace
