/*
 * Prepares the application before launch: storyboards first, then the session, push, geofencing
 * and authentication hooks, and the delegate last. By the time the application object has a
 * delegate, the installers have run.
 */
#include "app/ApplicationMain.h"

#include "app/KDVAppDelegate.h"
#include "app/Storyboards.h"
#include "auth/RVNCookieSessionCheck.h"
#include "notifications/RVNGeofencingHandler.h"
#include "notifications/RVNPushHandler.h"
#include "platform/Application.h"
#include "services/BasicAuthenticationProtocol.h"

std::shared_ptr<KDVAppDelegate> installApplicationDelegate() {
    Storyboards::registerApplicationStoryboards();
    RVNCookieSessionCheck::install();
    RVNPushHandler::install();
    RVNGeofencingHandler::install();
    BasicAuthenticationProtocol::install();
    auto delegate = std::make_shared<KDVAppDelegate>();
    platform::Application::sharedApplication().setDelegate(delegate);
    return delegate;
}
