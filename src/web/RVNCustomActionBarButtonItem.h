#pragma once

#include <memory>
#include <string>

#include "platform/screen/BarButtonItem.h"
#include "platform/screen/ViewController.h"
#include "web/RVNNavigationalWebViewController.h"

// A bar button that carries what a page asked for: the action's name (argument) and the
// bridge event to send back (callbackEvent). A tap calls the action on the target screen when
// the screen is still there and hosts a page; otherwise it does nothing.
class RVNCustomActionBarButtonItem : public platform::BarButtonItem {
public:
    using Selector = void (RVNNavigationalWebViewController::*)(platform::BarButtonItem&);

    static std::shared_ptr<RVNCustomActionBarButtonItem> initWithTitle(
        std::string title, Style style, const std::shared_ptr<platform::ViewController>& target, std::string argument,
        std::string callbackEvent, Selector action);
    static std::shared_ptr<RVNCustomActionBarButtonItem> initWithIconImage(
        const std::string& imageName, Style style, const std::shared_ptr<platform::ViewController>& target,
        std::string argument, std::string callbackEvent, Selector action);

    const std::string& argument() const { return argument_; }
    const std::string& callbackEvent() const { return callbackEvent_; }
    std::shared_ptr<platform::ViewController> target() const { return target_.lock(); }
    Selector action() const { return selector_; }

private:
    static std::shared_ptr<RVNCustomActionBarButtonItem> make(const std::shared_ptr<platform::ViewController>& target,
                                                              std::string argument, std::string callbackEvent,
                                                              Selector action);

    std::string argument_;
    std::string callbackEvent_;
    std::weak_ptr<platform::ViewController> target_;
    Selector selector_ = nullptr;
};
