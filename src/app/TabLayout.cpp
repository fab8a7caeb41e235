/*
 * Finds a tab's appearance in a constant table by storyboard name and resolves its texts through
 * localizedString.
 */
#include "app/TabLayout.h"

#include "app/LocalizedText.h"
#include "app/StoryboardNames.h"

namespace TabLayout {
namespace {

// The accessibility label is literal text in the first two rows and a text key in the last two.
// The closing flag must agree with it, or accessibilityLabel returns the raw key.
constexpr Item items[] = {
    {Storyboards::trakko, receivedItemTag, "TAB_RECEIVED_TITLE", "tab_trakko", "Trakko", false},
    {Storyboards::sending, sentItemTag, "TAB_SEND_TITLE", "tab_sending", "Send pakke", false},
    {Storyboards::zararodiza, finderItemTag, "TAB_FINDER_TITLE", "tab_zararodiza", "SEARCHBAR_PLACEHOLDER_TEXT", true},
    {Storyboards::profile, profileItemTag, "TAB_PROFILE_TITLE", "tab_profile", "PROFILE_HEADER_TEXT", true},
};

}  // namespace

std::optional<Item> itemForStoryboard(const std::string& storyboardName) {
    for (const Item& item : items) {
        if (storyboardName == item.storyboardName) return item;
    }
    return std::nullopt;
}

std::string accessibilityLabel(const Item& item) {
    return item.accessibilityLabelIsKey ? localizedString(item.accessibilityLabel) : item.accessibilityLabel;
}

std::string title(const Item& item) { return localizedString(item.titleKey); }

}  // namespace TabLayout
