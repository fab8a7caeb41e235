/*
 * Walks a screen's view tree to find views by accessibility identifier and to tell which of them
 * show. The lookups start from the view the screen has loaded, and without one they find nothing.
 * Searches by name and name lists include hidden views, while forEachVisible leaves out hidden
 * branches entirely.
 */
#include "NamedViews.h"

#include "platform/screen/View.h"
#include "platform/screen/ViewController.h"

namespace sim::NamedViews {
namespace {

void collectNamed(const std::shared_ptr<platform::View>& view, const std::string& name,
                  std::vector<std::shared_ptr<platform::View>>& found) {
    if (!view) return;
    if (view->accessibilityIdentifier() == name) found.push_back(view);
    for (const auto& child : view->subviews()) collectNamed(child, name, found);
}

void collectAll(const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<platform::View>>& all) {
    if (!view) return;
    all.push_back(view);
    for (const auto& child : view->subviews()) collectAll(child, all);
}

}  // namespace

bool isVisible(const platform::View& view) {
    for (const platform::View* current = &view; current;) {
        // One hidden or fully transparent ancestor is enough to hide the view.
        if (current->isHidden() || current->alpha() <= 0) return false;
        const auto parent = current->superview();
        current = parent.get();
    }
    return true;
}

std::shared_ptr<platform::View> find(platform::ViewController& screen, const std::string& name) {
    // Views without an identifier carry an empty one, so an empty name would match the first of
    // them.
    if (name.empty()) return nullptr;
    std::vector<std::shared_ptr<platform::View>> found;
    collectNamed(screen.viewIfLoaded(), name, found);
    // When several views share the name, the first visible one wins even if a hidden one comes
    // earlier; with none visible, the first match is returned, so callers must check visibility
    // themselves.
    for (const auto& view : found) {
        if (isVisible(*view)) return view;
    }
    return found.empty() ? nullptr : found.front();
}

std::vector<std::string> namesOf(platform::ViewController& screen, const std::function<bool(const platform::View&)>& test) {
    std::vector<std::shared_ptr<platform::View>> all;
    collectAll(screen.viewIfLoaded(), all);
    std::vector<std::string> names;
    for (const auto& view : all) {
        if (!view->accessibilityIdentifier().empty() && test(*view)) names.push_back(view->accessibilityIdentifier());
    }
    return names;
}

void forEachVisible(const std::shared_ptr<platform::View>& root,
                    const std::function<bool(const std::shared_ptr<platform::View>&)>& visit) {
    // Tests only the root and what lies below it; superviews of the root are not looked at.
    if (!root || root->isHidden() || root->alpha() <= 0) return;
    if (!visit(root)) return;
    for (const auto& child : root->subviews()) forEachVisible(child, visit);
}

}  // namespace sim::NamedViews
