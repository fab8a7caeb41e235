/*
 * Stores the prompt's configuration, counts uses and logs each of these calls, but never decides
 * by itself to prompt. A caller plays the user's part through showPrompt() and the choose calls,
 * which go straight to the delegate and leave no line in the log.
 */
#include "platform/outside/HeadlessRatingPrompt.h"

#include <sstream>

namespace platform {

namespace {

// Spells the value out, since a stream would print a bool as 1 or 0 by default.
const char* flag(bool value) { return value ? "true" : "false"; }

}  // namespace

HeadlessRatingPrompt::HeadlessRatingPrompt(std::shared_ptr<OutsideCallLog> log) : log_(std::move(log)) {}

void HeadlessRatingPrompt::setAppId(const std::string& storeIdentifier) {
    appId_ = storeIdentifier;
    log_->record("ratingPrompt.appId " + storeIdentifier);
}

void HeadlessRatingPrompt::setSettings(const Settings& settings) {
    settings_ = settings;
    std::ostringstream line;
    // Default settings give "ratingPrompt.settings days 30 uses 20 events -1 remind 1 debug
    // false".
    line << "ratingPrompt.settings days " << settings.daysUntilPrompt << " uses " << settings.usesUntilPrompt
         << " events " << settings.significantEventsUntilPrompt << " remind " << settings.timeBeforeRemindingDays
         << " debug " << flag(settings.debug);
    log_->record(line.str());
}

void HeadlessRatingPrompt::setDelegate(std::weak_ptr<RatingPromptDelegate> delegate) {
    delegate_ = std::move(delegate);
    log_->record("ratingPrompt.delegate");
}

void HeadlessRatingPrompt::appLaunched(bool canPrompt) {
    // Launches and returns to the foreground share one counter, and canPrompt is only logged: a
    // use counts even when it is false.
    ++uses_;
    log_->record(std::string("ratingPrompt.appLaunched ") + flag(canPrompt));
}

void HeadlessRatingPrompt::appEnteredForeground(bool canPrompt) {
    ++uses_;
    log_->record(std::string("ratingPrompt.appEnteredForeground ") + flag(canPrompt));
}

void HeadlessRatingPrompt::showPrompt() {
    // The weak delegate is locked for the length of the call; without a living delegate nothing
    // happens.
    if (auto delegate = delegate_.lock()) delegate->ratingPromptDidDisplayAlert();
}

void HeadlessRatingPrompt::chooseDecline() {
    if (auto delegate = delegate_.lock()) delegate->ratingPromptDidDeclineToRate();
}

void HeadlessRatingPrompt::chooseRate() {
    if (auto delegate = delegate_.lock()) delegate->ratingPromptDidOptToRate();
}

void HeadlessRatingPrompt::chooseRemindLater() {
    if (auto delegate = delegate_.lock()) delegate->ratingPromptDidOptToRemindLater();
}

}  // namespace platform
