#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/screen/Image.h"
#include "platform/screen/View.h"

namespace platform {

// A tappable view with a title, an image and a background image per control state.
class Button : public View {
public:
    enum class State { normal, highlighted, selected, disabled };
    using Action = std::function<void(Button&)>;

    using View::View;
    std::string className() const override { return "Button"; }

    // The value for the state, or the normal state's when the state has none.
    std::string title(State state = State::normal) const;
    void setTitle(std::string title, State state = State::normal);
    Image image(State state = State::normal) const;
    void setImage(Image image, State state = State::normal);
    Image backgroundImage(State state = State::normal) const;
    void setBackgroundImage(Image image, State state = State::normal);
    std::optional<Color> titleColor(State state = State::normal) const;
    void setTitleColor(Color color, State state = State::normal);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets insets) { imageInsets_ = insets; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // The state the button shows now.
    State state() const;

    // Target-action for a touch that ends inside the button; several may be added.
    void addAction(Action action) { actions_.push_back(std::move(action)); }
    void removeAllActions() { actions_.clear(); }
    // A user's tap: runs the actions in order when the button is enabled and can be touched.
    // False when the tap did nothing.
    bool tap();

private:
    template <class Value>
    static Value forState(const std::map<State, Value>& values, State state);

    std::map<State, std::string> titles_;
    std::map<State, Image> images_;
    std::map<State, Image> backgroundImages_;
    std::map<State, Color> titleColors_;
    EdgeInsets imageInsets_;
    bool enabled_ = true;
    bool selected_ = false;
    std::vector<Action> actions_;
};

}  // namespace platform
