#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ApplicationLaunchOptions.h"
#include "platform/ShortcutItem.h"

namespace platform {

class Application;
class Window;

// The application object's delegate: every lifecycle call of the platform, on the main
// thread. The defaults do what the platform does without a delegate.
class ApplicationDelegate {
public:
    using ShortcutCompletion = std::function<void(bool handled)>;

    virtual ~ApplicationDelegate() = default;

    // The application window; the platform makes it from the main storyboard after launching
    // when the delegate has none.
    virtual std::shared_ptr<Window> applicationWindow() const { return nullptr; }
    virtual void setApplicationWindow(std::shared_ptr<Window> /*window*/) {}

    virtual bool applicationDidFinishLaunchingWithOptions(Application& /*application*/,
                                                          const ApplicationLaunchOptions& /*options*/) {
        return true;
    }
    virtual void applicationDidBecomeActive(Application& /*application*/) {}
    virtual void applicationWillResignActive(Application& /*application*/) {}
    virtual void applicationDidEnterBackground(Application& /*application*/) {}
    virtual void applicationWillEnterForeground(Application& /*application*/) {}
    virtual void applicationWillTerminate(Application& /*application*/) {}
    virtual void applicationPerformActionForShortcutItemCompletionHandler(
        Application& /*application*/, const ShortcutItem& /*item*/, ShortcutCompletion completion) {
        if (completion) completion(false);
    }
    virtual bool applicationOpenURLSourceApplicationAnnotation(Application& /*application*/,
                                                              const std::string& /*url*/,
                                                              const std::string& /*sourceApplication*/,
                                                              const nlohmann::json& /*annotation*/) {
        return false;
    }
    virtual bool applicationHandleOpenURL(Application& /*application*/, const std::string& /*url*/) {
        return false;
    }
};

}  // namespace platform
