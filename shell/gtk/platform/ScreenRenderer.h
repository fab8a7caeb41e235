#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include <gtk/gtk.h>

#include "gtk/platform/AlertLayer.h"
#include "gtk/platform/ImageSource.h"
#include "gtk/platform/ModelViewWidget.h"
#include "gtk/platform/NavigationTransition.h"
#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/PresenterContext.h"
#include "gtk/platform/ScreenLookup.h"
#include "gtk/platform/ViewPresenter.h"
#include "platform/AliveGuard.h"
#include "platform/screen/Geometry.h"
#include "platform/screen/Renderer.h"

namespace platform {
class ScreenEnvironment;
class View;
class Window;
}  // namespace platform

namespace platform::gtk {

// The screen model of the key window as native widgets. Every change the model reports
// schedules one pass that brings the widgets up to date with the whole tree: a widget per
// view at its frame, with its colours, visibility and the native content of its kind; a slide
// when a navigation stack's top screen changes; the presented alert (or alert view) on top.
// The window's view follows the widget's size, so that the model lays itself out again when
// the window is resized. Main thread only.
class ScreenRenderer final : public Renderer, public PresenterContext {
public:
    ScreenRenderer(ScreenEnvironment& screens, std::filesystem::path imagesDirectory);
    ~ScreenRenderer() override;
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // What a GtkWindow shows: the key window's views with the alert layer above them.
    GtkWidget* widget() const { return overlay_.get(); }

    void subviewAdded(View& parent, View& child, std::size_t index) override;
    void subviewRemoved(View& parent, View& child) override;
    void propertyChanged(View& view, ViewProperty property) override;
    std::optional<PixelBuffer> capture(const View& view, double scale) override;

    // Brings the widgets up to date now (otherwise done once per turn of the main loop).
    void sync();
    void scheduleSync();
    // The widget showing the view, after the last pass; null when none.
    GtkWidget* widgetOf(const View& view) const;
    const AlertLayer& alertLayer() const { return alerts_; }

    // PresenterContext
    const ImageSource& images() const override { return images_; }
    std::shared_ptr<NavigationController> navigationControllerOfBar(const View& bar) const override;
    void userAction(const std::function<void()>& action) override;
    std::string mapTileTemplate() const override { return mapTileTemplate_; }
    void setMapTileTemplate(std::string addressTemplate) { mapTileTemplate_ = std::move(addressTemplate); }

private:
    struct Node {
        std::weak_ptr<View> view;
        std::unique_ptr<OwnedWidget> widget;
        std::unique_ptr<ViewPresenter> presenter;
        std::uint64_t pass = 0;
    };
    struct StackTop {
        std::uint64_t topViewId = 0;
        std::size_t depth = 0;
    };

    std::shared_ptr<View> rootView() const;
    GtkWidget* visit(View& view);
    Node& nodeFor(View& view);
    void applyLook(View& view, Node& node);
    void layChildren(View& view, GtkWidget* widget);
    void followStack(View& container, GtkWidget* widget, const std::vector<ModelViewWidget::Child>& children);
    void prune();
    void showAlert();
    void windowResized(int width, int height);
    void applyWindowSize();

    ScreenEnvironment& screens_;
    ImageSource images_;
    OwnedWidget overlay_;
    GtkWidget* rootWidget_ = nullptr;
    AlertLayer alerts_;
    ScreenLookup lookup_;
    std::unordered_map<std::uint64_t, Node> nodes_;
    std::unordered_map<std::uint64_t, StackTop> stacks_;
    std::unordered_map<std::uint64_t, std::unique_ptr<NavigationTransition>> transitions_;
    std::weak_ptr<View> lastRoot_;
    std::uint64_t pass_ = 0;
    guint idle_ = 0;
    guint resizeIdle_ = 0;
    Size windowSize_;
    bool syncing_ = false;
    std::string mapTileTemplate_;
    platform::AliveGuard life_;
};

}  // namespace platform::gtk
