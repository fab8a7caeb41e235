#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class NavigationController;
class View;
}  // namespace platform

namespace platform::gtk {

class ImageSource;

// What presenters may ask of the renderer.
class PresenterContext {
public:
    virtual ~PresenterContext() = default;
    virtual const ImageSource& images() const = 0;
    // The navigation stack whose bar the view is; none for other views.
    virtual std::shared_ptr<NavigationController> navigationControllerOfBar(const View& bar) const = 0;
    // Runs a user's action on the model, then lets the screen follow.
    virtual void userAction(const std::function<void()>& action) = 0;
    // The z/x/y address template of the maps' raster tiles; empty when maps show none.
    virtual std::string mapTileTemplate() const { return {}; }
};

}  // namespace platform::gtk
