#pragma once

#include <optional>
#include <string>

// How each tab's item looks, by the tab's storyboard base name.
namespace TabLayout {

inline constexpr int receivedItemTag = 0;
inline constexpr int sentItemTag = 1;
inline constexpr int finderItemTag = 2;
inline constexpr int profileItemTag = 3;

struct Item {
    const char* storyboardName;
    int tag;
    const char* titleKey;
    const char* imageName;
    // The accessibility label: a fixed text, or the text of a key.
    const char* accessibilityLabel;
    bool accessibilityLabelIsKey;
};

std::optional<Item> itemForStoryboard(const std::string& storyboardName);
// The item's accessibility label text.
std::string accessibilityLabel(const Item& item);
// The tab's title text.
std::string title(const Item& item);

}  // namespace TabLayout
