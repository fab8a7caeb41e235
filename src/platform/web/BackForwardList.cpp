/*
 * Keeps visited addresses in one vector with an optional current index, which stays empty until
 * the first push and afterwards always points at an entry.
 */
#include "platform/web/BackForwardList.h"

namespace platform {

void BackForwardList::push(std::string url) {
    // Cuts the forward entries before appending: with four entries and current index 1, two remain
    // and the new one gets index 2.
    if (current_) entries_.resize(*current_ + 1);
    entries_.push_back(std::move(url));
    current_ = entries_.size() - 1;
}

void BackForwardList::replaceCurrent(std::string url) {
    if (!current_) {
        push(std::move(url));
        return;
    }
    entries_[*current_] = std::move(url);
}

void BackForwardList::moveTo(std::size_t index, std::string url) {
    if (index >= entries_.size()) {
        push(std::move(url));
        return;
    }
    entries_[index] = std::move(url);
    current_ = index;
}

std::optional<std::string> BackForwardList::currentItem() const {
    if (!current_) return std::nullopt;
    return entries_[*current_];
}

std::optional<std::string> BackForwardList::backItem() const {
    if (!canGoBack()) return std::nullopt;
    return entries_[*current_ - 1];
}

}  // namespace platform
