/*
 * Turns a parsed push message into an application event, with the shared application as its
 * sender. The direction chooses the branch: received parcels post at once, while sent parcels
 * first switch the tab and post later.
 */
#include "notifications/RVNPushMessageRouter.h"

#include "app/AppEvents.h"
#include "app/KDVAppDelegate.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/Window.h"

namespace {

const void* applicationSender() { return &platform::Application::sharedApplication(); }

}  // namespace

void RVNPushMessageRouter::openPackage(KDVAppDelegate& delegate, const PushMessage& message) {
    const std::string direction = message.packageDirection.value_or("");
    if (direction == PushMessage::receiveDirection) {
        // The feedback address is tested first, so it wins over a parcel identifier in the same
        // message.
        if (message.url && message.url->find(feedbackMarker) != std::string::npos) {
            AppEvents::post(AppEvents::showFeedbackFromRemoteNotification, applicationSender(),
                            {{AppEvents::urlKey, *message.url}});
        } else if (message.packageId) {
            AppEvents::post(AppEvents::openPackageFromRemoteNotification, applicationSender(),
                            {{AppEvents::packageIDKey, *message.packageId}});
        }
    } else if (direction == PushMessage::sentDirection && message.packageId) {
        openSentPackage(delegate, *message.packageId);
    }
}

void RVNPushMessageRouter::openSentPackage(KDVAppDelegate& delegate, const std::string& packageId) {
    auto root = delegate.window() ? delegate.window()->rootViewController() : nullptr;
    if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(root)) {
        // The size check keeps the index in range: with one tab, 1 > 1 is false and the selection
        // stays. The event below is posted regardless.
        if (tabs->selectedIndex() != sentTabIndex && tabs->viewControllers().size() > sentTabIndex) {
            tabs->setSelectedIndex(sentTabIndex);
        }
    }
    // The identifier is captured by copy, since the caller's message may be gone when the delayed
    // block runs.
    platform::Environment::current().mainQueue().postAfter(sentPackageDelay, [packageId] {
        AppEvents::post(AppEvents::openSentPackageFromRemoteNotification, applicationSender(),
                        {{AppEvents::packageIDKey, packageId}});
    });
}
