#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class ViewController;

// One performance of a segue: its identifier, the screen it starts from and the destination
// made for it. perform() shows the destination: a push onto the source's navigation stack
// (presented instead when the source is in none), a modal presentation, or the storyboard's
// own custom step; always animated.
class StoryboardSegue {
public:
    enum class Kind { push, modal, custom };
    using CustomPerform = std::function<void(StoryboardSegue&)>;

    StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                    std::shared_ptr<ViewController> destination, Kind kind,
                    CustomPerform custom = {});

    const std::string& identifier() const { return identifier_; }
    const std::shared_ptr<ViewController>& sourceViewController() const { return source_; }
    const std::shared_ptr<ViewController>& destinationViewController() const {
        return destination_;
    }
    Kind kind() const { return kind_; }

    void perform();

private:
    std::string identifier_;
    std::shared_ptr<ViewController> source_;
    std::shared_ptr<ViewController> destination_;
    Kind kind_;
    CustomPerform custom_;
};

}  // namespace platform
