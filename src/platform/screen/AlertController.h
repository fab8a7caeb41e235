#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/screen/AlertAction.h"
#include "platform/screen/ViewController.h"

namespace platform {

// An alert or action sheet, presented like any screen (over full screen: the screens below
// get no disappearance calls). A tap on an action dismisses the alert, animated, and runs
// the action's handler once the dismissal has ended.
class AlertController : public ViewController {
public:
    enum class Style { alert, actionSheet };

    AlertController(std::string title, std::string message, Style style);
    static std::shared_ptr<AlertController> alertControllerWithTitle(std::string title,
                                                                     std::string message,
                                                                     Style style);
    std::string className() const override { return "AlertController"; }

    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    Style preferredStyle() const { return style_; }

    void addAction(std::shared_ptr<AlertAction> action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }

    // A user's tap on the action at the index. False for a missing or disabled action, an
    // alert that is not presented, or a second tap while it goes away.
    bool tapAction(std::size_t index);

private:
    std::string message_;
    Style style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    bool tapped_ = false;
};

}  // namespace platform
