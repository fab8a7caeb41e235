#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class View;
class ViewController;
}  // namespace platform

namespace sim {

// The views of a screen that scripts reach by name: a screen names its outlets with their
// property names as accessibility identifiers ("loginButton", "searchBar").
namespace NamedViews {

// The first view of the screen's loaded hierarchy with that name, depth first, preferring one
// the user sees; none when there is none.
std::shared_ptr<platform::View> find(platform::ViewController& screen, const std::string& name);

template <class T>
std::shared_ptr<T> findOf(platform::ViewController& screen, const std::string& name) {
    return std::dynamic_pointer_cast<T>(find(screen, name));
}

// The names of the views for which the test holds, in view order.
std::vector<std::string> namesOf(platform::ViewController& screen, const std::function<bool(const platform::View&)>& test);

// Whether the view is on screen: it and its superviews shown and not fully transparent.
bool isVisible(const platform::View& view);

// Calls visit for every visible view of the tree depth first, in view order; a visit that
// returns false skips the view's subviews.
void forEachVisible(const std::shared_ptr<platform::View>& root,
                    const std::function<bool(const std::shared_ptr<platform::View>&)>& visit);

}  // namespace NamedViews
}  // namespace sim
