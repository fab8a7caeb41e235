#pragma once

#include <optional>

namespace platform {

class NavigationController;
class ViewController;

// Told when a navigation stack shows a new top screen: before its appearance calls and after
// its transition has ended.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void navigationControllerWillShowViewController(NavigationController&, ViewController&,
                                                            bool /*animated*/) {}
    virtual void navigationControllerDidShowViewController(NavigationController&, ViewController&,
                                                           bool /*animated*/) {}
    // The orientations the stack allows; none leaves the stack's own answer.
    virtual std::optional<unsigned> navigationControllerSupportedInterfaceOrientations(
        const NavigationController&) const {
        return std::nullopt;
    }
};

}  // namespace platform
