/*
 * Describes an alert button as a title, a style, an optional handler and an enabled flag. Only the
 * flag can change after construction.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// One button of an alert controller.
class AlertAction {
public:
    enum class Style { defaultStyle, cancel, destructive };
    using Handler = std::function<void(AlertAction&)>;

    AlertAction(std::string title, Style style, Handler handler);
    static std::shared_ptr<AlertAction> actionWithTitle(std::string title, Style style,
                                                        Handler handler = {});

    const std::string& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Runs the handler, if any.
    void invoke();

private:
    std::string title_;
    Style style_;
    Handler handler_;
    // Not consulted by invoke(); AlertController::tapAction() checks it before starting the
    // dismissal.
    bool enabled_ = true;
};

}  // namespace platform
