#pragma once

#include "notifications/PushMessage.h"

class KDVAppDelegate;

// Opens what a parcel message names, by its direction: a received parcel or the feedback
// page (an address that contains "feedback"), or a sent parcel on the second tab one second
// after the tab is selected. Other directions, and a parcel message without a parcel, open
// nothing.
class RVNPushMessageRouter {
public:
    static constexpr const char* feedbackMarker = "feedback";
    static constexpr std::size_t sentTabIndex = 1;
    static constexpr double sentPackageDelay = 1.0;

    static void openPackage(KDVAppDelegate& delegate, const PushMessage& message);

private:
    static void openSentPackage(KDVAppDelegate& delegate, const std::string& packageId);
};
