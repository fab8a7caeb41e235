/*
 * Connects the application delegate with the push service and the permission state. Registration
 * runs from the registrar's answer through answered(), which updates the token before telling the
 * delegate. Messages and background fetches each hand the delegate a completion that appends to
 * one result list, which takeFetchResults() reads through a moving mark. Callbacks given away hold
 * a weak token, so they do nothing once this object is gone.
 */
#include "platform/notifications/RemoteNotifications.h"

#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/notifications/HeadlessPushRegistrar.h"
#include "platform/notifications/NotificationAuthorization.h"

namespace platform {

RemoteNotifications::RemoteNotifications()
    : registrar_(std::make_unique<HeadlessPushRegistrar>(Environment::current().mainQueue())) {}

RemoteNotifications::~RemoteNotifications() = default;

RemoteNotifications& RemoteNotifications::current() {
    return Environment::current().shared<RemoteNotifications>([] { return std::make_unique<RemoteNotifications>(); });
}

void RemoteNotifications::setRegistrar(std::unique_ptr<PushRegistrar> registrar) {
    // Null is ignored, which keeps registrar_ non-null for registrar() and
    // registerForRemoteNotifications(), both of which dereference it unchecked.
    if (registrar) registrar_ = std::move(registrar);
}

void RemoteNotifications::registerUserNotificationSettings(const UserNotificationSettings& settings) {
    NotificationAuthorization::current().request(settings);
}

UserNotificationSettings RemoteNotifications::currentUserNotificationSettings() const {
    return NotificationAuthorization::current().allowed();
}

void RemoteNotifications::registerForRemoteNotifications() {
    std::weak_ptr<int> alive = alive_;
    registrar_->requestDeviceToken([this, alive](std::optional<PushRegistrar::Token> token, std::optional<Error> error) {
        if (alive.lock()) answered(token, error);
    });
}

void RemoteNotifications::answered(const std::optional<PushRegistrar::Token>& token, const std::optional<Error>& error) {
    Application& application = Application::sharedApplication();
    auto delegate = application.delegate();
    // A token wins even if an error comes with it.
    if (token) {
        token_ = token;
        if (delegate) delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, *token);
        return;
    }
    // A failed registration also drops the token of an earlier successful one, so
    // isRegisteredForRemoteNotifications() turns false.
    token_.reset();
    // An answer with neither token nor error still counts as a failure, reported with a default
    // Error.
    if (delegate) delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(application, error.value_or(Error{}));
}

bool RemoteNotifications::isRegisteredForRemoteNotifications() const {
    // An unanswered permission does not block this: a token with notDetermined counts as
    // registered, and only denied turns it off.
    return token_.has_value() && NotificationAuthorization::current().state() != NotificationAuthorization::State::denied;
}

RemoteNotifications::FetchCompletion RemoteNotifications::recordingCompletion() {
    std::weak_ptr<int> alive = alive_;
    return [this, alive](BackgroundFetchResult result) {
        // Nothing limits this to one call, so the delegate may complete late, repeatedly or not at
        // all.
        if (alive.lock()) fetchResults_.push_back(result);
    };
}

bool RemoteNotifications::deliver(const nlohmann::json& payload) {
    Application& application = Application::sharedApplication();
    auto delegate = application.delegate();
    // A missing delegate also gives false; true means the delegate was called, not that it
    // completed the fetch.
    if (!application.hasLaunched() || !delegate) return false;
    delegate->applicationDidReceiveRemoteNotificationFetchCompletionHandler(application, payload, recordingCompletion());
    return true;
}

bool RemoteNotifications::performBackgroundFetch() {
    Application& application = Application::sharedApplication();
    auto delegate = application.delegate();
    if (!application.hasLaunched() || !delegate) return false;
    delegate->applicationPerformFetchWithCompletionHandler(application, recordingCompletion());
    return true;
}

std::vector<BackgroundFetchResult> RemoteNotifications::takeFetchResults() {
    // Copies from the mark to the end, leaving the full list intact. With five results and a mark
    // of 3 it returns the last two and moves the mark to 5; an immediate second take is empty.
    std::vector<BackgroundFetchResult> taken(fetchResults_.begin() + static_cast<long>(fetchResultsTaken_),
                                             fetchResults_.end());
    fetchResultsTaken_ = fetchResults_.size();
    return taken;
}

}  // namespace platform
