#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/ShortcutItem.h"
#include "platform/outside/CrashReporter.h"
#include "platform/outside/RatingPrompt.h"

class DebugLog;

namespace platform {
class NavigationController;
class ProcessPool;
class Window;
}  // namespace platform

// The application object's delegate: the start-up sequence, the lifecycle calls, quick
// actions turned into application events, and the objects that outlive every screen (the
// shared web-content process pool, the file logger, the launch data of a push message or a
// quick action). Create with std::make_shared and hand to Application::setDelegate.
class KDVAppDelegate : public platform::ApplicationDelegate,
                       public platform::CrashReporterDelegate,
                       public platform::RatingPromptDelegate,
                       public std::enable_shared_from_this<KDVAppDelegate> {
public:
    // Test-host check: the environment variable naming an injected test bundle.
    static constexpr const char* testHostVariable = "XCInjectBundle";
    static constexpr const char* testBundleExtension = ".octest";
    // Where the debug log's files go, below the data directory.
    static constexpr const char* logDirectoryName = "Logs";
    // The log text handed to the crash reporter is at most this long.
    static constexpr int crashLogMaxSize = 15000;

    KDVAppDelegate();
    ~KDVAppDelegate() override;

    // The delegate of the current environment's application object; none when the
    // application runs without one (or with another kind).
    static KDVAppDelegate* sharedDelegate();
    // The shared delegate's process pool; none without a launched delegate.
    static std::shared_ptr<platform::ProcessPool> sharedProcessPool();

    // ---- State other parts of the system read and write.
    const std::shared_ptr<platform::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<platform::Window> window) { window_ = std::move(window); }
    std::shared_ptr<platform::Window> applicationWindow() const override { return window_; }
    void setApplicationWindow(std::shared_ptr<platform::Window> window) override { window_ = std::move(window); }
    // Created at launch; none before (and under the test host).
    const std::shared_ptr<platform::ProcessPool>& processPool() const { return processPool_; }
    // The debug log once its file sink was started at launch.
    DebugLog* fileLogger() const { return fileLogger_; }

    const std::optional<std::string>& packageIDToOpenOnStart() const { return packageIDToOpenOnStart_; }
    void setPackageIDToOpenOnStart(std::optional<std::string> id) { packageIDToOpenOnStart_ = std::move(id); }
    const std::optional<std::string>& packageDirectionOnReceivePackage() const {
        return packageDirectionOnReceivePackage_;
    }
    void setPackageDirectionOnReceivePackage(std::optional<std::string> direction) {
        packageDirectionOnReceivePackage_ = std::move(direction);
    }
    const std::optional<std::string>& packageDirectionOnSentPackage() const {
        return packageDirectionOnSentPackage_;
    }
    void setPackageDirectionOnSentPackage(std::optional<std::string> direction) {
        packageDirectionOnSentPackage_ = std::move(direction);
    }
    const std::optional<std::string>& packageURLPackage() const { return packageURLPackage_; }
    void setPackageURLPackage(std::optional<std::string> url) { packageURLPackage_ = std::move(url); }

    // The navigation stack of the web screen that appeared last (kept in RVNNavigationContext,
    // so that this and the route handler agree).
    std::shared_ptr<platform::NavigationController> mainNavController() const;
    void setMainNavController(const std::shared_ptr<platform::NavigationController>& navigationController);

    bool firstTimeStartingApp() const { return firstTimeStartingApp_; }
    void setFirstTimeStartingApp(bool first) { firstTimeStartingApp_ = first; }
    const std::optional<platform::ShortcutItem>& launchedShortcutItem() const { return launchedShortcutItem_; }
    void setLaunchedShortcutItem(std::optional<platform::ShortcutItem> item) {
        launchedShortcutItem_ = std::move(item);
    }
    // The token text of the last delivery, and the language of the last push registration.
    const std::string& deviceToken() const { return deviceToken_; }
    void setDeviceToken(std::string token) { deviceToken_ = std::move(token); }
    const std::string& localeLang() const { return localeLang_; }
    void setLocaleLang(std::string lang) { localeLang_ = std::move(lang); }
    // The last push payload; null when none.
    const nlohmann::json& storedUserInfo() const { return storedUserInfo_; }
    void setStoredUserInfo(nlohmann::json payload) { storedUserInfo_ = std::move(payload); }

    // ---- Operations.
    // Light content while a user is logged in, the default style otherwise; animated.
    void changeStatusBarStyleAppIsLoggedIn(bool loggedIn);
    // Turns the item into its application events on the main queue; always answers false.
    bool handledShortCutItem(const platform::ShortcutItem& item);
    // The debug log's files, oldest first, as one text cut to maxSize characters that end
    // one before the last.
    std::string getLogFilesContentWithMaxSize(int maxSize) const;

    // ---- Platform lifecycle.
    bool applicationDidFinishLaunchingWithOptions(platform::Application& application,
                                                  const platform::ApplicationLaunchOptions& options) override;
    void applicationWillEnterForeground(platform::Application& application) override;
    void applicationDidBecomeActive(platform::Application& application) override;
    void applicationWillResignActive(platform::Application& application) override;
    void applicationDidEnterBackground(platform::Application& application) override;
    void applicationWillTerminate(platform::Application& application) override;
    void applicationPerformActionForShortcutItemCompletionHandler(
        platform::Application& application, const platform::ShortcutItem& item,
        ShortcutCompletion completion) override;
    bool applicationOpenURLSourceApplicationAnnotation(platform::Application& application,
                                                      const std::string& url,
                                                      const std::string& sourceApplication,
                                                      const nlohmann::json& annotation) override;
    bool applicationHandleOpenURL(platform::Application& application, const std::string& url) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        platform::Application& application, const std::vector<std::uint8_t>& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                                   const platform::Error& error) override;
    void applicationDidReceiveRemoteNotification(platform::Application& application,
                                                 const nlohmann::json& payload) override;
    void applicationDidReceiveRemoteNotificationFetchCompletionHandler(platform::Application& application,
                                                                     const nlohmann::json& payload,
                                                                     FetchCompletion completion) override;
    void applicationPerformFetchWithCompletionHandler(platform::Application& application,
                                                      FetchCompletion completion) override;
    void applicationDidReceiveLocalNotification(platform::Application& application,
                                                const platform::LocalNotification& notification) override;

    // ---- Crash reporter and rating prompt roles.
    std::optional<std::string> applicationLogForCrashManager(platform::CrashReporter& reporter) override;
    void ratingPromptDidDisplayAlert() override;
    void ratingPromptDidDeclineToRate() override;
    void ratingPromptDidOptToRate() override;
    void ratingPromptDidOptToRemindLater() override;

private:
    bool runsUnderTestHost() const;
    void setUpAppearance(platform::Application& application);
    void removeLegacySessionCookie();
    void registerDefaultSettings();
    void handleLaunchOptions(const platform::ApplicationLaunchOptions& options);
    void presentNoConnectionAlert();

    std::shared_ptr<platform::Window> window_;
    std::shared_ptr<platform::ProcessPool> processPool_;
    DebugLog* fileLogger_ = nullptr;
    std::optional<std::string> packageIDToOpenOnStart_;
    std::optional<std::string> packageDirectionOnReceivePackage_;
    std::optional<std::string> packageDirectionOnSentPackage_;
    std::optional<std::string> packageURLPackage_;
    bool firstTimeStartingApp_ = false;
    std::optional<platform::ShortcutItem> launchedShortcutItem_;
    nlohmann::json storedUserInfo_;
    std::string deviceToken_;
    std::string localeLang_;
};
