/*
 * Builds an item; whatever is not passed keeps its in-class default.
 */
#include "platform/screen/TabBarItem.h"

namespace platform {

TabBarItem::TabBarItem(std::string title, Image image, int tag)
    : title_(std::move(title)), image_(std::move(image)), tag_(tag) {}

}  // namespace platform
