#pragma once

#include <optional>
#include <string>

// Reporting to usage analytics by symbolic key, through the default tracker of the current
// environment's analytics client. Category, action and screen-name keys are looked up in the
// "AnalyticsStrings" table (a missing key sends an empty text); labels are sent unchanged.
// Nothing is reported before a tracker exists; reporting never fails visibly.

// The text of the key in the analytics table; none when the table lacks it.
std::optional<std::string> rvn_analyticsStringForKey(const std::string& key);

// Sets the tracker's screen-name field "&cd" to the key's text, then sends a screen view.
void rvn_trackScreenWithKey(const std::string& key);
// One event: the category key's text, the action and the label as given.
void rvn_trackCategoryWithKey(const std::string& categoryKey, const std::string& action,
                              const std::string& label);

// One operation per category: the action key's text under that category.
void rvn_trackMenuEventWithActionKey(const std::string& actionKey, const std::string& label);
void rvn_trackPushEventWithActionKey(const std::string& actionKey, const std::string& label);
void rvn_trackScanEventWithAction(const std::string& actionKey, const std::string& label);
void rvn_trackQuickActionShortcutEventWithAction(const std::string& actionKey, const std::string& label);
void rvn_trackMapEventWithAction(const std::string& actionKey, const std::string& label);
void rvn_trackPickupPointEventWithAction(const std::string& actionKey, const std::string& label);
void rvn_trackSharingEventWithAction(const std::string& actionKey, const std::string& label);
void rvn_trackSettingsEventWithAction(const std::string& actionKey, const std::string& label);
void rvn_trackRatingEventWithAction(const std::string& actionKey, const std::string& label);
// Once per installation and action key: the flag is the user-defaults bool stored under the
// action key itself.
void rvn_trackGeofencingEventWithAction(const std::string& actionKey, const std::string& label);
