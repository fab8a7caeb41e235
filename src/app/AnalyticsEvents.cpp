/*
 * Turns analytics keys into the texts of a localization table and sends them as hits to the
 * default tracker. The event functions for each area fix a category key and go through
 * trackActionKey, which looks up the action, to rvn_trackCategoryWithKey, which looks up the
 * category and sends. Labels pass through unchanged. Without a default tracker nothing is sent,
 * and a key without a text is sent as an empty string.
 */
#include "app/AnalyticsEvents.h"

#include "app/AnalyticsKeys.h"
#include "app/SettingsStore.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "platform/outside/OutsidePackages.h"

namespace {

std::string textForKey(const std::string& key) { return rvn_analyticsStringForKey(key).value_or(""); }

// Fetched anew for each hit and may be null, which the callers check before use.
platform::AnalyticsTracker* defaultTracker() {
    return platform::OutsidePackages::current().analytics().defaultTracker();
}

// Looks up the action here because rvn_trackCategoryWithKey expects its text, not its key.
void trackActionKey(const char* categoryKey, const std::string& actionKey, const std::string& label) {
    rvn_trackCategoryWithKey(categoryKey, textForKey(actionKey), label);
}

}  // namespace

std::optional<std::string> rvn_analyticsStringForKey(const std::string& key) {
    // The table never maps a key to itself, so the lookup's fallback to the key means "absent".
    std::string text = platform::Environment::current().localization().lookup(key, AnalyticsKeys::table);
    // For example, a lookup of "x" that returns "x" gives nullopt, while any other text is
    // returned as found.
    if (text == key) return std::nullopt;
    return text;
}

void rvn_trackScreenWithKey(const std::string& key) {
    platform::AnalyticsTracker* tracker = defaultTracker();
    if (!tracker) return;
    // The screen name is set on the tracker before the send, as the screen view hit is built
    // without it.
    tracker->set(platform::AnalyticsHit::screenNameField, textForKey(key));
    tracker->send(platform::AnalyticsHit::screenView());
}

// Only the category is a key here. An action key passed in would be sent as it stands, without a
// lookup.
void rvn_trackCategoryWithKey(const std::string& categoryKey, const std::string& action,
                              const std::string& label) {
    platform::AnalyticsTracker* tracker = defaultTracker();
    if (!tracker) return;
    tracker->send(platform::AnalyticsHit::event(textForKey(categoryKey), action, label));
}

void rvn_trackMenuEventWithActionKey(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::menuCategory, actionKey, label);
}

void rvn_trackPushEventWithActionKey(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::pushCategory, actionKey, label);
}

// Despite the name, the action is a key that is looked up, as in the other functions for one area.
void rvn_trackScanEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::scanCategory, actionKey, label);
}

void rvn_trackQuickActionShortcutEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::quickActionCategory, actionKey, label);
}

void rvn_trackMapEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::mapCategory, actionKey, label);
}

void rvn_trackPickupPointEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::pickupPointDetailCategory, actionKey, label);
}

void rvn_trackSharingEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::sharingCategory, actionKey, label);
}

void rvn_trackSettingsEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::settingsCategory, actionKey, label);
}

void rvn_trackRatingEventWithAction(const std::string& actionKey, const std::string& label) {
    trackActionKey(AnalyticsKeys::ratingCategory, actionKey, label);
}

// Sends each action at most once for as long as its flag stays in the settings. The action key
// itself is the name of the flag, so it must not clash with another setting. The label plays no
// part: a second call with the same action and another label sends nothing.
void rvn_trackGeofencingEventWithAction(const std::string& actionKey, const std::string& label) {
    if (SettingsStore::defaults().boolValue(actionKey).value_or(false)) return;
    trackActionKey(AnalyticsKeys::geofencingCategory, actionKey, label);
    // The flag is stored after the event, and the check at the top reads it on the next call; an
    // absent flag counts as false.
    SettingsStore::setBool(actionKey.c_str(), true);
}
