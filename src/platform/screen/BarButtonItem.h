#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/screen/Geometry.h"
#include "platform/screen/Image.h"

namespace platform {

class View;

// A button of a navigation bar or toolbar: a title, an image, a custom view or a fixed
// space. Subclasses may add fields of their own; create items through std::make_shared or
// the factories.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    enum class Style { plain, bordered, done };
    enum class Kind { title, image, customView, fixedSpace };
    // The target-action pair as one callable; a target held in it should be captured weakly.
    using Action = std::function<void(BarButtonItem&)>;

    BarButtonItem() = default;
    virtual ~BarButtonItem() = default;
    BarButtonItem(const BarButtonItem&) = delete;
    BarButtonItem& operator=(const BarButtonItem&) = delete;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Style style,
                                                    Action action = {});
    static std::shared_ptr<BarButtonItem> withImage(Image image, Style style, Action action = {});
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    // An empty gap of the given width (negative widths pull the neighbour outwards).
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    Kind kind() const { return kind_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const Image& image() const { return image_; }
    void setImage(Image image);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    EdgeInsets imageInsets() const { return imageInsets_; }
    void setImageInsets(EdgeInsets insets) { imageInsets_ = insets; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color) { tintColor_ = color; }

    bool hasAction() const { return static_cast<bool>(action_); }
    void setAction(Action action) { action_ = std::move(action); }

    // A user's tap. A custom view that is a button gets the tap; otherwise the action runs.
    // False when nothing happened (disabled, a space, no action).
    bool tap();

private:
    Kind kind_ = Kind::title;
    std::string title_;
    Image image_;
    std::shared_ptr<View> customView_;
    Style style_ = Style::plain;
    double width_ = 0;
    EdgeInsets imageInsets_;
    int tag_ = 0;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    Action action_;
};

}  // namespace platform
