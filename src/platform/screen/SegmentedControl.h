#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/screen/View.h"

namespace platform {

// A row of segments of which one is selected. A user's tap on another segment selects it and
// runs the value-changed actions.
class SegmentedControl : public View {
public:
    using Action = std::function<void(SegmentedControl&)>;
    static constexpr int noSegment = -1;

    using View::View;
    std::string className() const override { return "SegmentedControl"; }

    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(std::vector<std::string> titles);
    int numberOfSegments() const { return static_cast<int>(titles_.size()); }
    // Sets the selection as the program does (no action runs); noSegment clears it.
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);

    void addValueChangedAction(Action action) { actions_.push_back(std::move(action)); }
    // False when the segment does not exist or the control cannot be touched.
    bool tapSegment(int index);

private:
    std::vector<std::string> titles_;
    int selected_ = noSegment;
    std::vector<Action> actions_;
};

}  // namespace platform
