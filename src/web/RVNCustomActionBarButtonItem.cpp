/*
 * Both factories go through one private step that stores the page's data and installs the tap
 * handler, then add only the look: a title or a named image, each with a style. The target is held
 * weakly, so a button shown by a screen does not keep that screen alive.
 */
#include "web/RVNCustomActionBarButtonItem.h"

using platform::BarButtonItem;
using platform::ViewController;

std::shared_ptr<RVNCustomActionBarButtonItem> RVNCustomActionBarButtonItem::make(
    const std::shared_ptr<ViewController>& target, std::string argument, std::string callbackEvent, Selector action) {
    auto item = std::make_shared<RVNCustomActionBarButtonItem>();
    item->argument_ = std::move(argument);
    item->callbackEvent_ = std::move(callbackEvent);
    item->target_ = target;
    item->selector_ = action;
    // Captures the screen weakly and the action by value, not the item, which would own itself
    // through its own handler.
    item->setAction([weakTarget = std::weak_ptr<ViewController>(target), action](BarButtonItem& sender) {
        auto screen = weakTarget.lock();
        // The cast of an expired, null pointer is null too, so one test covers both a vanished
        // screen and one of another type.
        auto* host = dynamic_cast<RVNNavigationalWebViewController*>(screen.get());
        if (host != nullptr && action != nullptr) (host->*action)(sender);
    });
    return item;
}

std::shared_ptr<RVNCustomActionBarButtonItem> RVNCustomActionBarButtonItem::initWithTitle(
    std::string title, Style style, const std::shared_ptr<ViewController>& target, std::string argument,
    std::string callbackEvent, Selector action) {
    auto item = make(target, std::move(argument), std::move(callbackEvent), action);
    item->setTitle(std::move(title));
    item->setStyle(style);
    return item;
}

std::shared_ptr<RVNCustomActionBarButtonItem> RVNCustomActionBarButtonItem::initWithIconImage(
    const std::string& imageName, Style style, const std::shared_ptr<ViewController>& target, std::string argument,
    std::string callbackEvent, Selector action) {
    auto item = make(target, std::move(argument), std::move(callbackEvent), action);
    item->setImage(platform::Image::named(imageName));
    item->setStyle(style);
    return item;
}
