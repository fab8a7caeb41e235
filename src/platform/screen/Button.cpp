/*
 * Keeps contents per state, with the normal state's value standing in for a missing one, and runs
 * the tap actions. The setters tell didChange() what kind of property changed; enabling and
 * selecting do so only when the value really differs. The shown state is derived from the two
 * flags rather than stored.
 */
#include "platform/screen/Button.h"

namespace platform {

template <class Value>
Value Button::forState(const std::map<State, Value>& values, State state) {
    if (auto found = values.find(state); found != values.end()) return found->second;
    if (auto normal = values.find(State::normal); normal != values.end()) return normal->second;
    return Value{};
}

std::string Button::title(State state) const {
    return forState(titles_, state);
}

void Button::setTitle(std::string title, State state) {
    titles_[state] = std::move(title);
    didChange(ViewProperty::content);
}

Image Button::image(State state) const {
    return forState(images_, state);
}

void Button::setImage(Image image, State state) {
    images_[state] = std::move(image);
    didChange(ViewProperty::content);
}

Image Button::backgroundImage(State state) const {
    return forState(backgroundImages_, state);
}

void Button::setBackgroundImage(Image image, State state) {
    backgroundImages_[state] = std::move(image);
    didChange(ViewProperty::content);
}

std::optional<Color> Button::titleColor(State state) const {
    // Checked first because forState() would give a default Color when neither state has one,
    // hiding that no color was set.
    if (titleColors_.count(state) == 0 && titleColors_.count(State::normal) == 0)
        return std::nullopt;
    return forState(titleColors_, state);
}

void Button::setTitleColor(Color color, State state) {
    titleColors_[state] = color;
    didChange(ViewProperty::content);
}

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    didChange(ViewProperty::interaction);
}

void Button::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    didChange(ViewProperty::content);
}

Button::State Button::state() const {
    // Disabled wins over selected, so a selected button that is disabled reports disabled.
    if (!enabled_) return State::disabled;
    return selected_ ? State::selected : State::normal;
}

bool Button::tap() {
    if (!enabled_ || !receivesTouches() || actions_.empty()) return false;
    // Works on a copy because an action may add or remove actions while the loop runs.
    const auto actions = actions_;
    for (const auto& action : actions) action(*this);
    return true;
}

}  // namespace platform
