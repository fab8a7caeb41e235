#pragma once

#include "app/RVNPushHandling.h"
#include "notifications/PushMessage.h"

// Push handling of the application delegate: registration at launch and after the first
// login, the platform's registration answers, the message entry points with the badge, the
// in-app alert and the opening of parcels, the launch message, the activation bookkeeping and
// the opening of a local notification.
class RVNPushHandler final : public RVNPushHandling {
public:
    static constexpr const char* alertCancelTitle = "Ok";
    static constexpr const char* alertOpenTitle = "Gå til pakke";
    static constexpr int alertOpenIndex = 1;

    static void install();

    void registerForPush(KDVAppDelegate& delegate) override;
    void registerForInitialPush(KDVAppDelegate& delegate) override;
    void handleLaunchNotification(KDVAppDelegate& delegate, const nlohmann::json& payload) override;
    void applicationDidBecomeActive(KDVAppDelegate& delegate) override;

    void didRegisterWithDeviceToken(KDVAppDelegate& delegate, const std::vector<std::uint8_t>& token) override;
    void didFailToRegister(KDVAppDelegate& delegate, const platform::Error& error) override;
    void didReceiveRemoteNotification(KDVAppDelegate& delegate, const nlohmann::json& payload) override;
    void didReceiveRemoteNotificationWithFetch(KDVAppDelegate& delegate, const nlohmann::json& payload,
                                               FetchCompletion completion) override;
    void performFetch(KDVAppDelegate& delegate, FetchCompletion completion) override;
    void didReceiveLocalNotification(KDVAppDelegate& delegate, const platform::LocalNotification& notification) override;

    // Badge, badge flag, and the in-app alert for a parcel message while active.
    static void handleRemoteNotification(KDVAppDelegate& delegate, const nlohmann::json& payload);

private:
    static void showAlert(KDVAppDelegate& delegate, const PushMessage& message);
};
