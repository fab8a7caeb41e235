#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
struct Error;
}

class KDVAppDelegate;

// When the device is registered for push messages, with the platform and with the tracking
// service, and when it is unregistered. The first two operations are the application object's
// class-level ones; the others are the application delegate's side.
class PushRegistration {
public:
    static constexpr const char* mainAppType = "ravnor";
    static constexpr const char* sisterAppType = "vesko";

    // Asks for alerts, badge and sound, then for a device token.
    static void registerForRemoteNotifications();
    static bool pushActivatedOnDevice();

    // The first of the user's preferred languages, cut to two characters.
    static std::string language();
    static std::string applicationType();

    // After the first completed login.
    static void registerForInitialPush(KDVAppDelegate& delegate);
    static void didRegisterWithDeviceToken(KDVAppDelegate& delegate, const std::vector<std::uint8_t>& token);
    static void didFailToRegister(const platform::Error& error);
    // At every activation: unregisters once when the user has switched notices off.
    static void unregisterPushIfDeactivated();

private:
    static void registerWithTrackingService(const std::string& token, const std::string& lang, bool reportSetting);
};
