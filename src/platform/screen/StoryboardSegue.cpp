/*
 * Carries out a segue once: a custom one runs its own step, a push goes to the source's navigation
 * controller, and the rest are presented by the source. A segue without a source or destination
 * does nothing.
 */
#include "platform/screen/StoryboardSegue.h"

#include "platform/screen/NavigationController.h"
#include "platform/screen/ViewController.h"

namespace platform {

StoryboardSegue::StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                                 std::shared_ptr<ViewController> destination, Kind kind,
                                 CustomPerform custom)
    : identifier_(std::move(identifier)),
      source_(std::move(source)),
      destination_(std::move(destination)),
      kind_(kind),
      custom_(std::move(custom)) {}

void StoryboardSegue::perform() {
    if (!source_ || !destination_) return;
    if (kind_ == Kind::custom) {
        if (custom_) custom_(*this);
        // Returns even when no custom step was given, so a custom segue does not fall through to
        // the presentation below.
        return;
    }
    if (kind_ == Kind::push) {
        if (auto navigation = source_->navigationController()) {
            navigation->pushViewController(destination_, true);
            return;
        }
    }
    source_->presentViewController(destination_, true);
}

}  // namespace platform
