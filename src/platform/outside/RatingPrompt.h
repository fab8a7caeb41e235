#pragma once

#include <memory>
#include <string>

namespace platform {

// Told what the user did with the store-rating prompt.
class RatingPromptDelegate {
public:
    virtual ~RatingPromptDelegate() = default;
    virtual void ratingPromptDidDisplayAlert() {}
    virtual void ratingPromptDidDeclineToRate() {}
    virtual void ratingPromptDidOptToRate() {}
    virtual void ratingPromptDidOptToRemindLater() {}
};

// The store-rating prompt: asks the user to rate the application once the conditions are met.
class RatingPrompt {
public:
    struct Settings {
        double daysUntilPrompt = 30;
        int usesUntilPrompt = 20;
        int significantEventsUntilPrompt = -1;
        double timeBeforeRemindingDays = 1;
        bool debug = false;
    };

    virtual ~RatingPrompt() = default;
    virtual void setAppId(const std::string& storeIdentifier) = 0;
    virtual void setSettings(const Settings& settings) = 0;
    virtual void setDelegate(std::weak_ptr<RatingPromptDelegate> delegate) = 0;
    // A use of the application; the prompt may show when canPrompt.
    virtual void appLaunched(bool canPrompt) = 0;
    virtual void appEnteredForeground(bool canPrompt) = 0;
};

}  // namespace platform
