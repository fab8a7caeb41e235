/*
 * Brings the application up in a fixed order, then passes lifecycle, push and shortcut calls on to
 * the shared objects that do the work. Launch returns early under a test host, so the process pool
 * and file logger stay unset there. The brand decides which outside package runs: the rating
 * prompt for Vesko, the social network SDK otherwise. A shortcut that started the application
 * waits in launchedShortcutItem_ until the application becomes active, while a later one goes
 * straight to handledShortCutItem. The crash reporter calls back for log text, which depends on
 * the file logging begun earlier in the launch.
 */
#include "app/KDVAppDelegate.h"

#include <cstdlib>
#include <filesystem>

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "auth/NoConnectionAlert.h"
#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/CrashLogText.h"
#include "app/OutsidePackageSettings.h"
#include "app/QuickActions.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNPushHandling.h"
#include "app/RVNRequestInterception.h"
#include "app/SettingsStore.h"
#include "platform/Environment.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "platform/outside/OutsidePackages.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/Window.h"
#include "platform/web/ProcessPool.h"
#include "services/DebugLog.h"
#include "web/RVNNavigationContext.h"

namespace {

constexpr double analyticsDispatchInterval = 20;
const platform::Color textInputColor = platform::Color::fromRGB255(77, 79, 83);
// Moves the back button's title far up and left, out of the bar, so that only the back image
// shows.
constexpr platform::Point hiddenBackButtonTitleOffset{-100, -100};
constexpr const char* backIndicatorImageName = "back";

// Reads the current configuration at each call and keeps no copy. Launch, foreground, activation
// and URL handling all branch on it, so they have to agree on the brand.
bool isVeskoApp() { return AppConfig::currentConfig().isVeskoApp(); }

// With zero days to wait, the 20 uses are the threshold that counts; after a "remind me later" the
// wait is 7 days.
platform::RatingPrompt::Settings ratingPromptSettings() {
    platform::RatingPrompt::Settings settings;
    settings.daysUntilPrompt = 0;
    settings.usesUntilPrompt = 20;
    settings.significantEventsUntilPrompt = -1;
    settings.timeBeforeRemindingDays = 7;
    settings.debug = false;
    return settings;
}

}  // namespace

KDVAppDelegate::KDVAppDelegate() = default;

KDVAppDelegate::~KDVAppDelegate() = default;

// The result is a borrowed pointer and does not keep the delegate alive. The environment is
// checked before the application object is asked for, and the dynamic_cast turns both a missing
// delegate and one of another class into null.
KDVAppDelegate* KDVAppDelegate::sharedDelegate() {
    if (!platform::Environment::exists()) return nullptr;
    return dynamic_cast<KDVAppDelegate*>(platform::Application::sharedApplication().delegate().get());
}

std::shared_ptr<platform::ProcessPool> KDVAppDelegate::sharedProcessPool() {
    const auto* delegate = sharedDelegate();
    return delegate ? delegate->processPool() : nullptr;
}

std::shared_ptr<platform::NavigationController> KDVAppDelegate::mainNavController() const {
    return RVNNavigationContext::shared().mainNavController();
}

void KDVAppDelegate::setMainNavController(const std::shared_ptr<platform::NavigationController>& navigationController) {
    RVNNavigationContext::shared().setMainNavController(navigationController);
}

// ---- Start-up.

bool KDVAppDelegate::applicationDidFinishLaunchingWithOptions(platform::Application& application,
                                                              const platform::ApplicationLaunchOptions& options) {
    RVN_DLOG("%s", __func__);
    // Set before the test-host check, so the flag is true after a launch of either kind.
    firstTimeStartingApp_ = true;
    if (runsUnderTestHost()) return true;

    RVNRequestInterception::shared().start();
    const bool vesko = isVeskoApp();
    auto& outside = platform::OutsidePackages::current();
    // The rating prompt gets its store identifier here and its settings further down, both before
    // appLaunched is called.
    if (vesko) outside.ratingPrompt().setAppId(OutsidePackageSettings::ratingPromptStoreIdentifier());

    platform::Environment& environment = platform::Environment::current();
    processPool_ = std::make_shared<platform::ProcessPool>(environment.clock());
    application.appearance().tabBarTintColor = platform::Color::white();

    DebugLog::shared().startFileLogging(environment.dataDirectory() / logDirectoryName);
    // A borrowed pointer to the shared log. While it is null, getLogFilesContentWithMaxSize
    // answers with empty text, so it is set before the crash reporter, which asks for that text,
    // is started.
    fileLogger_ = &DebugLog::shared();

    platform::Analytics& analytics = outside.analytics();
    analytics.setLogger([](const std::string& line) { RVN_DLOG("%@", line); });
    analytics.trackerWithTrackingId(OutsidePackageSettings::analyticsTrackingId(vesko));
    analytics.setTrackUncaughtExceptions(true);
    analytics.setDispatchInterval(analyticsDispatchInterval);

    if (vesko) outside.ratingPrompt().setSettings(ratingPromptSettings());
    setUpAppearance(application);
    removeLegacySessionCookie();
    registerDefaultSettings();
    // The defaults have to be registered before this read: firstTimeLoggedIn is registered as
    // true, so a fresh installation does not register for push at this point.
    if (!SettingsStore::firstTimeLoggedIn()) {
        RVNPushHandling::shared().registerForPush(*this);
    }
    handleLaunchOptions(options);

    // The crash reporter gets a weak pointer, so it does not keep the delegate alive.
    // weak_from_this gives an empty pointer unless a shared_ptr already owns this object, which is
    // why the delegate must be created with make_shared.
    outside.crashReporter().configureWithBetaIdentifierLiveIdentifierDelegate(
        OutsidePackageSettings::crashReporterBetaIdentifier(vesko),
        OutsidePackageSettings::crashReporterLiveIdentifier(vesko), weak_from_this());
    outside.crashReporter().startManager();
    if (vesko) {
        outside.ratingPrompt().appLaunched(true);
        outside.ratingPrompt().setDelegate(weak_from_this());
    } else {
        outside.socialNetworkSDK().applicationDidFinishLaunchingWithOptions(options);
    }

    // The item is only stored here. applicationDidBecomeActive runs it later, once the launch is
    // complete, and the launch answers false in this one case.
    if (application.supportsShortcutItems() && options.shortcutItem) {
        launchedShortcutItem_ = options.shortcutItem;
        return false;
    }
    return true;
}

// Looks at the extension of the path in the variable, dot included: "/tmp/AppTests.octest" gives
// ".octest" and counts as a test host, while "/tmp/AppTests.xctest" or an unset variable does not.
bool KDVAppDelegate::runsUnderTestHost() const {
    const char* bundle = std::getenv(testHostVariable);
    return bundle && std::filesystem::path(bundle).extension() == testBundleExtension;
}

void KDVAppDelegate::setUpAppearance(platform::Application& application) {
    platform::ApplicationAppearance& appearance = application.appearance();
    // As in UIKit, an empty image is not the same as no image: it replaces the bar's standard
    // background and the thin shadow line below it. The two are set together because a custom
    // shadow needs a custom background.
    appearance.navigationBarBackgroundImage = platform::Image{};
    appearance.navigationBarShadowImage = platform::Image{};
    appearance.backIndicatorImage = platform::Image::named(backIndicatorImageName);
    // The same picture serves as indicator and as transition mask, so the two shapes match while a
    // title slides past during a push or pop.
    appearance.backIndicatorTransitionMaskImage = platform::Image::named(backIndicatorImageName);
    appearance.searchFieldTextColor = textInputColor;
    appearance.textViewTextColor = textInputColor;
    appearance.navigationBarTranslucent = false;
    appearance.navigationBarTintColor = AppConfig::currentConfig().tintColor();
    appearance.navigationBarTitleTextColor = platform::Color::white();
    appearance.alertTintColor = AppConfig::currentConfig().tintColor();
    appearance.backButtonTitlePositionAdjustment = hiddenBackButtonTitleOffset;
}

// Runs at each launch, but removes only an entry that is present, so launches after the first
// clean-up change nothing.
void KDVAppDelegate::removeLegacySessionCookie() {
    platform::Keychain& keychain = SettingsStore::keychain();
    if (keychain.data(SettingsKeys::legacySessionCookie)) keychain.remove(SettingsKeys::legacySessionCookie);
}

// Registered defaults are fallbacks: they answer for keys that have no stored value and never
// overwrite one the user's actions have set. They are not stored themselves, so this has to run at
// each launch, before the settings are read.
void KDVAppDelegate::registerDefaultSettings() {
    platform::UserDefaults& defaults = SettingsStore::defaults();
    defaults.registerDefaults({{SettingsKeys::isPushActivated, false},
                               {SettingsKeys::isOauthTokenSet, false},
                               {SettingsKeys::appBadgeChangedKey, false},
                               {SettingsKeys::firstTimeLoggedIn, true},
                               {SettingsKeys::geofencingStatus, 0}});
    defaults.synchronize();
}

void KDVAppDelegate::handleLaunchOptions(const platform::ApplicationLaunchOptions& options) {
    if (options.empty()) return;
    // Push handling reports every launch with options, with or without a message.
    RVNPushHandling::shared().handleLaunchNotification(*this, options.remoteNotification.value_or(nullptr));
    if (options.location) {
        // The logged-in flag is set before the two events are posted, so that their receivers
        // already find it true.
        SettingsStore::setIsUserLoggedIn(true);
        AppEvents::post(AppEvents::callbackEventForRefreshNotification, this);
        AppEvents::post(AppEvents::reloadProfileNotification, this);
    }
}

// ---- Lifecycle.

void KDVAppDelegate::applicationWillEnterForeground(platform::Application& /*application*/) {
    RVN_DLOG("%s", __func__);
    AppEvents::post(AppEvents::refreshJSONContentNotification, this);
    if (isVeskoApp()) platform::OutsidePackages::current().ratingPrompt().appEnteredForeground(true);
}

void KDVAppDelegate::applicationDidBecomeActive(platform::Application& /*application*/) {
    RVN_DLOG("%s", __func__);
    if (!isVeskoApp()) platform::OutsidePackages::current().socialNetworkSDK().activateApp();
    RVNGeofencingHandling::shared().checkForUpdatedPackages();
    RVNPushHandling::shared().applicationDidBecomeActive(*this);
    if (launchedShortcutItem_) {
        // The item is copied and the field cleared before it is handled. This way it runs once,
        // even if the application becomes active again meanwhile, and the reference passed on does
        // not point into the emptied optional.
        platform::ShortcutItem item = *launchedShortcutItem_;
        launchedShortcutItem_.reset();
        handledShortCutItem(item);
    }
}

void KDVAppDelegate::applicationWillResignActive(platform::Application& /*application*/) {
    RVN_DLOG("%s", __func__);
    // Assigning nullptr makes the JSON value null, the state that stands for "no payload". A
    // stored payload therefore does not outlast the active period.
    storedUserInfo_ = nullptr;
}

void KDVAppDelegate::applicationDidEnterBackground(platform::Application& /*application*/) {
    RVN_DLOG("%s", __func__);
    // Cleared here as well, which covers a payload stored between resigning active and entering
    // the background.
    storedUserInfo_ = nullptr;
}

void KDVAppDelegate::applicationWillTerminate(platform::Application& /*application*/) {
    RVN_DLOG("%s", __func__);
}

void KDVAppDelegate::applicationPerformActionForShortcutItemCompletionHandler(
    platform::Application& /*application*/, const platform::ShortcutItem& item, ShortcutCompletion completion) {
    RVN_DLOG("%s", __func__);
    handledShortCutItem(item);
    // The completion may be empty, and calling an empty std::function would throw. It is told
    // false whatever the item was, in line with handledShortCutItem's own answer.
    if (completion) completion(false);
}

bool KDVAppDelegate::applicationOpenURLSourceApplicationAnnotation(platform::Application& /*application*/,
                                                                  const std::string& url,
                                                                  const std::string& sourceApplication,
                                                                  const nlohmann::json& annotation) {
    RVN_DLOG("%s", __func__);
    // Vesko starts no social network SDK at launch, so it accepts the URL without looking at it;
    // otherwise the SDK's answer is returned.
    if (isVeskoApp()) return true;
    return platform::OutsidePackages::current().socialNetworkSDK().applicationOpenURLSourceApplicationAnnotation(
        url, sourceApplication, annotation);
}

bool KDVAppDelegate::applicationHandleOpenURL(platform::Application& /*application*/, const std::string& /*url*/) {
    return true;
}

// ---- Push messages and local notifications (push handling decides).

void KDVAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application& /*application*/, const std::vector<std::uint8_t>& deviceToken) {
    RVNPushHandling::shared().didRegisterWithDeviceToken(*this, deviceToken);
}

void KDVAppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application& /*application*/,
                                                                               const platform::Error& error) {
    RVNPushHandling::shared().didFailToRegister(*this, error);
}

void KDVAppDelegate::applicationDidReceiveRemoteNotification(platform::Application& /*application*/,
                                                             const nlohmann::json& payload) {
    RVNPushHandling::shared().didReceiveRemoteNotification(*this, payload);
}

void KDVAppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    platform::Application& /*application*/, const nlohmann::json& payload, FetchCompletion completion) {
    // The completion is handed over to push handling and is not called here; the same goes for
    // performFetch below.
    RVNPushHandling::shared().didReceiveRemoteNotificationWithFetch(*this, payload, std::move(completion));
}

void KDVAppDelegate::applicationPerformFetchWithCompletionHandler(platform::Application& /*application*/,
                                                                  FetchCompletion completion) {
    RVNPushHandling::shared().performFetch(*this, std::move(completion));
}

void KDVAppDelegate::applicationDidReceiveLocalNotification(platform::Application& /*application*/,
                                                            const platform::LocalNotification& notification) {
    RVNPushHandling::shared().didReceiveLocalNotification(*this, notification);
}

// ---- Operations.

void KDVAppDelegate::changeStatusBarStyleAppIsLoggedIn(bool loggedIn) {
    platform::Application::sharedApplication().setStatusBarStyle(
        loggedIn ? platform::Application::StatusBarStyle::lightContent
                 : platform::Application::StatusBarStyle::defaultStyle,
        true);
}

// The network state is read once and serves both the alert and the delays. With no network the
// alert is requested first, yet the action still goes ahead. An unknown type leaves before
// tracking and scheduling, but after the alert check.
bool KDVAppDelegate::handledShortCutItem(const platform::ShortcutItem& item) {
    RVN_DLOG("%s %@", __func__, item.type);
    platform::Environment& environment = platform::Environment::current();
    const platform::NetworkStatus network = environment.reachability().currentReachabilityStatus();
    if (network == platform::NetworkStatus::notReachable) presentNoConnectionAlert();

    auto definition = QuickActions::definitionForType(item.type);
    if (!definition) return false;
    rvn_trackQuickActionShortcutEventWithAction(definition->analyticsActionKey, "");
    QuickActions::Context context{environment.mainQueue(), {}, true, network, this};
    // The cast gives an empty pointer when the root is not a tab bar controller, and no window
    // leaves tabs empty too. The tab selection is then skipped, while the action's events are
    // still posted.
    if (window_) context.tabs = std::dynamic_pointer_cast<platform::TabBarController>(window_->rootViewController());
    // Only the send action uses this: its event follows after 1.5 seconds when the application is
    // active and after 2.0 otherwise.
    context.applicationActive =
        platform::Application::sharedApplication().applicationState() == platform::Application::State::active;
    QuickActions::schedule(item.type, context);
    return false;
}

// On the front screen: what the root presents (the welcome screens) would hide it otherwise.
void KDVAppDelegate::presentNoConnectionAlert() {
    if (!window_ || !window_->rootViewController()) return;
    // Follows the chain of presented controllers to its end: if the root presents A and A presents
    // B, the alert goes on B. Without a window or root there is nothing to present on and the call
    // does nothing.
    auto front = window_->rootViewController();
    while (auto presented = front->presentedViewController()) front = presented;
    front->presentViewController(noConnectionAlertController(), true);
}

std::string KDVAppDelegate::getLogFilesContentWithMaxSize(int maxSize) const {
    if (!fileLogger_) return {};
    // Flushed first, so that lines still held in memory are in the files before these are read.
    fileLogger_->flush();
    return CrashLogText::cut(CrashLogText::joinFiles(fileLogger_->logFiles()), maxSize);
}

// ---- Crash reporter and rating prompt.

std::optional<std::string> KDVAppDelegate::applicationLogForCrashManager(platform::CrashReporter& /*reporter*/) {
    std::string text = getLogFilesContentWithMaxSize(crashLogMaxSize);
    // Empty text, either from empty files or because file logging never started, becomes "no log"
    // for the crash reporter.
    if (text.empty()) return std::nullopt;
    return text;
}

// The four rating callbacks report to analytics. Launch sets the rating prompt's delegate for
// Vesko alone.
void KDVAppDelegate::ratingPromptDidDisplayAlert() {
    rvn_trackRatingEventWithAction(AnalyticsKeys::ratingShown, "");
}

void KDVAppDelegate::ratingPromptDidDeclineToRate() {
    rvn_trackRatingEventWithAction(AnalyticsKeys::ratingDecline, "");
}

void KDVAppDelegate::ratingPromptDidOptToRate() { rvn_trackRatingEventWithAction(AnalyticsKeys::ratingRate, ""); }

void KDVAppDelegate::ratingPromptDidOptToRemindLater() {
    rvn_trackRatingEventWithAction(AnalyticsKeys::ratingRemindLater, "");
}
