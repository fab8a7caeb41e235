/*
 * Builds a quick action from its type, title and icon name by moving the strings in; the subtitle
 * stays empty.
 */
#include "platform/ShortcutItem.h"

#include <utility>

namespace platform {

ShortcutItem ShortcutItem::withType(std::string type, std::string title,
                                    std::string iconImageName) {
    ShortcutItem item;
    item.type = std::move(type);
    item.localizedTitle = std::move(title);
    item.iconImageName = std::move(iconImageName);
    return item;
}

}  // namespace platform
