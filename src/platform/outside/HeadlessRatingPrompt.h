#pragma once

#include <memory>
#include <string>

#include "platform/outside/OutsideCallLog.h"
#include "platform/outside/RatingPrompt.h"

namespace platform {

// The rating prompt of the headless back end: records what it is told in the call log; the
// user's choices are played with showPrompt() and the choose... calls, which tell the delegate.
class HeadlessRatingPrompt : public RatingPrompt {
public:
    explicit HeadlessRatingPrompt(std::shared_ptr<OutsideCallLog> log);

    void setAppId(const std::string& storeIdentifier) override;
    void setSettings(const Settings& settings) override;
    void setDelegate(std::weak_ptr<RatingPromptDelegate> delegate) override;
    void appLaunched(bool canPrompt) override;
    void appEnteredForeground(bool canPrompt) override;

    const std::string& appId() const { return appId_; }
    const Settings& settings() const { return settings_; }
    int uses() const { return uses_; }
    std::shared_ptr<RatingPromptDelegate> delegate() const { return delegate_.lock(); }

    void showPrompt();
    void chooseDecline();
    void chooseRate();
    void chooseRemindLater();

private:
    std::shared_ptr<OutsideCallLog> log_;
    std::string appId_;
    Settings settings_;
    std::weak_ptr<RatingPromptDelegate> delegate_;
    int uses_ = 0;
};

}  // namespace platform
