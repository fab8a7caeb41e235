#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {
class AlertController;
class NavigationController;
class ViewController;
class Window;
}  // namespace platform

namespace platform::gtk {

// What the renderer needs to know about the screens behind the views of a window: which
// navigation stack a bar or a container view belongs to, and which alerts are presented.
class ScreenLookup {
public:
    void refresh(const Window* window);

    std::shared_ptr<NavigationController> stackOfBar(std::uint64_t viewId) const;
    std::shared_ptr<NavigationController> stackOfContainer(std::uint64_t viewId) const;
    // Presented alerts that are not going away, in the order they were presented.
    const std::vector<std::weak_ptr<AlertController>>& alerts() const { return alerts_; }

private:
    void visit(const std::shared_ptr<ViewController>& screen);

    std::unordered_map<std::uint64_t, std::weak_ptr<NavigationController>> bars_;
    std::unordered_map<std::uint64_t, std::weak_ptr<NavigationController>> containers_;
    std::vector<std::weak_ptr<AlertController>> alerts_;
};

}  // namespace platform::gtk
