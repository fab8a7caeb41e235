/*
 * Implements the shared state of a run: lookup of the current instance, the storyboard registry
 * and the list of shown alerts. The list holds shared ownership of an alert from alertViewShown
 * until alertViewDismissed.
 */
#include "platform/screen/ScreenEnvironment.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/Storyboard.h"

namespace platform {

ScreenEnvironment::ScreenEnvironment(MainQueue& queue) : queue_(queue), animator_(queue) {}

ScreenEnvironment::~ScreenEnvironment() {
    // An alert may outlive this object through other owners, so its back pointer is cleared to
    // keep it from dangling.
    for (const auto& alert : alertViews_) alert->environment_ = nullptr;
}

ScreenEnvironment& ScreenEnvironment::current() {
    Environment& environment = Environment::current();
    return environment.shared<ScreenEnvironment>(
        [&environment] { return std::make_unique<ScreenEnvironment>(environment.mainQueue()); });
}

void ScreenEnvironment::registerStoryboard(std::shared_ptr<Storyboard> storyboard) {
    if (!storyboard) return;
    const std::string name = storyboard->name();
    storyboards_[name] = std::move(storyboard);
}

std::shared_ptr<Storyboard> ScreenEnvironment::storyboard(const std::string& name) const {
    auto found = storyboards_.find(name);
    return found == storyboards_.end() ? nullptr : found->second;
}

void ScreenEnvironment::alertViewShown(std::shared_ptr<AlertView> alert) {
    // An alert reported twice keeps its first place and needs only one dismissal.
    if (std::find(alertViews_.begin(), alertViews_.end(), alert) == alertViews_.end())
        alertViews_.push_back(std::move(alert));
}

void ScreenEnvironment::alertViewDismissed(const AlertView& alert) {
    // Erasing may release the last owner, so the caller's reference can be dangling after this
    // call.
    std::erase_if(alertViews_,
                  [&](const std::shared_ptr<AlertView>& shown) { return shown.get() == &alert; });
}

}  // namespace platform
