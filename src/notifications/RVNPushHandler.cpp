/*
 * Receives the application delegate's push and activation calls. Registration calls go straight on
 * to PushRegistration, while message payloads are read into a PushMessage and end in delegate
 * fields, settings, tracking events or the router. A launch payload leaves its parcel in the
 * delegate's fields; a payload that comes with a fetch is kept whole as the stored user info,
 * which activation reads and opens. The badge-changed setting links the two moments: an arriving
 * message sets it and activation clears it.
 */
#include "notifications/RVNPushHandler.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/KDVAppDelegate.h"
#include "app/SettingsStore.h"
#include "notifications/GeofencingManager.h"
#include "notifications/PushRegistration.h"
#include "notifications/RVNPushMessageRouter.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/screen/CallbackAlertView.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/Window.h"
#include "services/DebugLog.h"

void RVNPushHandler::install() { RVNPushHandling::install(std::make_unique<RVNPushHandler>()); }

void RVNPushHandler::registerForPush(KDVAppDelegate& /*delegate*/) { PushRegistration::registerForRemoteNotifications(); }

void RVNPushHandler::registerForInitialPush(KDVAppDelegate& delegate) { PushRegistration::registerForInitialPush(delegate); }

void RVNPushHandler::didRegisterWithDeviceToken(KDVAppDelegate& delegate, const std::vector<std::uint8_t>& token) {
    PushRegistration::didRegisterWithDeviceToken(delegate, token);
}

void RVNPushHandler::didFailToRegister(KDVAppDelegate& /*delegate*/, const platform::Error& error) {
    PushRegistration::didFailToRegister(error);
}

void RVNPushHandler::handleLaunchNotification(KDVAppDelegate& delegate, const nlohmann::json& payload) {
    const PushMessage message = PushMessage::from(payload);
    // The address is handed over before the parcel check, so a message with an address but no
    // parcel still reaches the delegate.
    delegate.setPackageURLPackage(message.url);
    rvn_trackPushEventWithActionKey(AnalyticsKeys::pushMessage, "");
    if (!message.packageId) return;
    delegate.setPackageIDToOpenOnStart(message.packageId);
    // The two directions have separate fields in the delegate; a message with another direction,
    // or with none, sets neither and leaves just the parcel identifier.
    if (message.packageDirection == PushMessage::sentDirection) delegate.setPackageDirectionOnSentPackage(message.packageDirection);
    if (message.packageDirection == PushMessage::receiveDirection) {
        delegate.setPackageDirectionOnReceivePackage(message.packageDirection);
    }
}

void RVNPushHandler::applicationDidBecomeActive(KDVAppDelegate& delegate) {
    PushRegistration::unregisterPushIfDeactivated();
    // Null means that no payload is stored. Otherwise the payload is parsed again here, because
    // the delegate keeps the raw JSON and not the PushMessage.
    if (!delegate.storedUserInfo().is_null()) {
        rvn_trackPushEventWithActionKey(AnalyticsKeys::pushMessage, "");
        RVNPushMessageRouter::openPackage(delegate, PushMessage::from(delegate.storedUserInfo()));
    }
    if (SettingsStore::defaults().boolValue(SettingsKeys::appBadgeChangedKey).value_or(false)) {
        // The reset is queued instead of done in place, so code that runs before that queue entry
        // still reads the flag as true. A setting that was not stored yet counts as false and
        // queues nothing.
        platform::Environment::current().mainQueue().post([] { SettingsStore::setBool(SettingsKeys::appBadgeChangedKey, false); });
    }
}

void RVNPushHandler::handleRemoteNotification(KDVAppDelegate& delegate, const nlohmann::json& payload) {
    const PushMessage message = PushMessage::from(payload);
    platform::Application& application = platform::Application::sharedApplication();
    // A message without a badge leaves the icon's number as it is, but the changed flag below is
    // set in both cases.
    if (message.badge) application.setApplicationIconBadgeNumber(*message.badge);
    SettingsStore::setBool(SettingsKeys::appBadgeChangedKey, true);
    // The alert is for a user who is already in the application; in other states this method stops
    // after the badge and the flag.
    if (message.packageId && application.applicationState() == platform::Application::State::active) {
        rvn_trackPushEventWithActionKey(AnalyticsKeys::pushMessageWhileOpen, "");
        showAlert(delegate, message);
    }
}

void RVNPushHandler::showAlert(KDVAppDelegate& delegate, const PushMessage& message) {
    // The alert can outlast this call, so the callback holds the delegate weakly and the message
    // by value. If the delegate is gone when a button is pressed, nothing is opened.
    std::weak_ptr<KDVAppDelegate> weakDelegate = delegate.weak_from_this();
    platform::CallbackAlertView::show(message.alert, "", alertCancelTitle, {alertOpenTitle},
                                      [weakDelegate, message](int buttonIndex) {
                                          auto owner = weakDelegate.lock();
                                          if (owner && buttonIndex == alertOpenIndex) {
                                              RVNPushMessageRouter::openPackage(*owner, message);
                                          }
                                      });
}

void RVNPushHandler::didReceiveRemoteNotification(KDVAppDelegate& delegate, const nlohmann::json& payload) {
    handleRemoteNotification(delegate, payload);
}

void RVNPushHandler::didReceiveRemoteNotificationWithFetch(KDVAppDelegate& delegate, const nlohmann::json& payload,
                                                           FetchCompletion completion) {
    RVN_DLOG("%s", __func__);
    // Stored before the message is handled, whatever the message contains, so that an activation
    // can open it later.
    delegate.setStoredUserInfo(payload);
    const PushMessage message = PushMessage::from(payload);
    if (message.locationUserKey) SettingsStore::setLocationUserKey(*message.locationUserKey);
    if (message.locationUpdated) {
        // The completion is moved into the manager, which takes over answering it; it must not be
        // used after this branch. Without a location update it is answered here with noData, and
        // an empty one is skipped.
        GeofencingManager::sharedManager().checkForUpdatesOnGeofencingPackages(std::move(completion));
    } else if (completion) {
        completion(platform::BackgroundFetchResult::noData);
    }
    handleRemoteNotification(delegate, payload);
}

void RVNPushHandler::performFetch(KDVAppDelegate& /*delegate*/, FetchCompletion completion) {
    // No work is done for a periodic fetch, so the answer is given at once.
    if (completion) completion(platform::BackgroundFetchResult::noData);
}

void RVNPushHandler::didReceiveLocalNotification(KDVAppDelegate& delegate,
                                                 const platform::LocalNotification& /*notification*/) {
    auto root = delegate.window() ? delegate.window()->rootViewController() : nullptr;
    auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(root);
    // Without a window, with a root that is not a tab bar, or with no tabs, the notification
    // changes nothing; the check also protects front() below.
    if (!tabs || tabs->viewControllers().empty()) return;
    if (tabs->selectedIndex() != 0) tabs->setSelectedIndex(0);
    // The first tab is unwound to its root screen even if it was already selected. A first tab
    // that is not a navigation stack is just selected.
    if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().front())) {
        stack->popToRootViewControllerAnimated(true);
    }
}
