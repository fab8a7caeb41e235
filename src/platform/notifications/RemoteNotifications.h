#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/notifications/BackgroundFetchResult.h"
#include "platform/notifications/PushRegistrar.h"
#include "platform/notifications/UserNotificationSettings.h"

namespace platform {

// Push messages as the application object offers them: the notice kinds the application asks
// for, registration with the device's push service (the answer goes to the application
// delegate), whether the device is registered now, and the platform's side of delivery: a
// message or a background fetch goes to the delegate's entry point with a fetch completion,
// whose every call is recorded. One per Environment, reached through current(); the push
// service is a HeadlessPushRegistrar until a back end installs its own. Main thread only.
class RemoteNotifications {
public:
    using FetchCompletion = std::function<void(BackgroundFetchResult result)>;

    RemoteNotifications();
    ~RemoteNotifications();

    static RemoteNotifications& current();

    void setRegistrar(std::unique_ptr<PushRegistrar> registrar);
    PushRegistrar& registrar() { return *registrar_; }

    // ---- What the application calls.
    void registerUserNotificationSettings(const UserNotificationSettings& settings);
    UserNotificationSettings currentUserNotificationSettings() const;
    // Asks the push service for a token; the delegate hears of the token or of the failure.
    void registerForRemoteNotifications();
    // A token was delivered and the user has not switched notices off.
    bool isRegisteredForRemoteNotifications() const;
    // The token of the last successful registration.
    const std::optional<PushRegistrar::Token>& deviceToken() const { return token_; }

    // ---- What the platform does.
    // A message for this application, in whatever state it is; false when it has not launched.
    bool deliver(const nlohmann::json& payload);
    // The system's background fetch; false when the application has not launched.
    bool performBackgroundFetch();
    // The results handed to fetch completions so far, in the order of the calls (a completion
    // called twice shows twice), and those since the last take.
    const std::vector<BackgroundFetchResult>& fetchResults() const { return fetchResults_; }
    std::vector<BackgroundFetchResult> takeFetchResults();

private:
    FetchCompletion recordingCompletion();
    void answered(const std::optional<PushRegistrar::Token>& token, const std::optional<Error>& error);

    std::unique_ptr<PushRegistrar> registrar_;
    std::optional<PushRegistrar::Token> token_;
    std::vector<BackgroundFetchResult> fetchResults_;
    std::size_t fetchResultsTaken_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
