/*
 * Turns the stored name into a tracker hit once the base class has handled the appearance. A key
 * without text in the analytics table empties the name, which stops the reporting.
 */
#include "app/RVNTrackedViewController.h"

#include "app/AnalyticsEvents.h"
#include "platform/outside/OutsidePackages.h"

void RVNTrackedViewController::rvn_setAnalyticsScreenNameWithKey(const std::string& key) {
    screenName_ = rvn_analyticsStringForKey(key).value_or("");
}

void RVNTrackedViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    if (screenName_.empty()) return;
    platform::AnalyticsTracker* tracker = platform::OutsidePackages::current().analytics().defaultTracker();
    if (!tracker) return;
    tracker->set(platform::AnalyticsHit::screenNameField, screenName_);
    tracker->send(platform::AnalyticsHit::screenView());
}
