/*
 * Keeps the selection at noSegment or at a valid index into the titles, and runs the actions for
 * taps that change it.
 */
#include "platform/screen/SegmentedControl.h"

namespace platform {

void SegmentedControl::setTitles(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    // Going from three titles to two clears selection 2 but keeps selection 1.
    if (selected_ >= numberOfSegments()) selected_ = noSegment;
    didChange(ViewProperty::content);
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (index < noSegment || index >= numberOfSegments()) index = noSegment;
    if (index == selected_) return;
    selected_ = index;
    didChange(ViewProperty::content);
}

bool SegmentedControl::tapSegment(int index) {
    if (index < 0 || index >= numberOfSegments() || !receivesTouches()) return false;
    if (index == selected_) return true;
    setSelectedSegmentIndex(index);
    // Iterates over a copy, so an action may add another without invalidating the loop.
    const auto actions = actions_;
    for (const auto& action : actions) action(*this);
    return true;
}

}  // namespace platform
