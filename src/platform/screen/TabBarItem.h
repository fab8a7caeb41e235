/*
 * Plain storage for what a tab shows: title, images, badge, enabled state and accessibility texts.
 * The setters just store their value and notify no one, so changing an item does not by itself
 * mark a tab bar as changed. Tab bars share items through shared_ptr, so an edit is seen by every
 * holder.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/screen/Image.h"

namespace platform {

// One item of a tab bar: what the tab of a screen shows.
class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, Image image, int tag = 0);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const Image& image() const { return image_; }
    void setImage(Image image) { image_ = std::move(image); }
    // The image of the selected item; the unselected image when it has none.
    const Image& selectedImage() const { return selectedImage_.empty() ? image_ : selectedImage_; }
    void setSelectedImage(Image image) { selectedImage_ = std::move(image); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // No value and an empty string are different states here; the item keeps them apart.
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> value) { badgeValue_ = std::move(value); }
    // TabBar::tapItemAtIndex refuses a tap on a disabled item. Selecting the tab in code does not
    // look at this.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Offset of the title from its default place.
    Point titlePositionAdjustment() const { return titleOffset_; }
    void setTitlePositionAdjustment(Point offset) { titleOffset_ = offset; }

    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool value) { accessibilityElement_ = value; }
    const std::string& accessibilityLanguage() const { return accessibilityLanguage_; }
    void setAccessibilityLanguage(std::string language) {
        accessibilityLanguage_ = std::move(language);
    }

private:
    std::string title_;
    Image image_;
    // While this is empty, selectedImage() falls back to image_, so a later setImage changes both.
    Image selectedImage_;
    int tag_ = 0;
    std::optional<std::string> badgeValue_;
    bool enabled_ = true;
    Point titleOffset_;
    std::string accessibilityLabel_;
    bool accessibilityElement_ = true;
    std::string accessibilityLanguage_;
};

}  // namespace platform
