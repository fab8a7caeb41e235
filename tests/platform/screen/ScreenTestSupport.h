#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"
#include "support/TestEnvironment.h"

namespace platform::screen_test {

using Log = std::vector<std::string>;

// A screen that writes every platform call it gets into a shared log, as "name.call".
class RecordingScreen : public ViewController {
public:
    RecordingScreen(std::string name, std::shared_ptr<Log> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    std::string className() const override { return "RecordingScreen"; }
    const std::string& name() const { return name_; }

    void viewDidLoad() override { write("viewDidLoad"); }
    void viewWillAppear(bool) override { write("viewWillAppear"); }
    void viewDidAppear(bool) override { write("viewDidAppear"); }
    void viewWillDisappear(bool) override { write("viewWillDisappear"); }
    void viewDidDisappear(bool) override { write("viewDidDisappear"); }

protected:
    void write(const std::string& call) { log_->push_back(name_ + "." + call); }

private:
    std::string name_;
    std::shared_ptr<Log> log_;
};

// A test environment with a visible window of 320 × 568 points and a call log.
class ScreenModelTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment test;
    ScreenEnvironment& screens = ScreenEnvironment::current();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Window window{screens, {320, 568}};

    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        return std::make_shared<RecordingScreen>(name, log);
    }
    // A navigation stack with the given root as the window's visible root; the log starts empty.
    std::shared_ptr<NavigationController> showStack(const std::shared_ptr<ViewController>& root) {
        auto navigation = std::make_shared<NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        log->clear();
        return navigation;
    }
    void advance(double seconds) { test.queue().advance(seconds); }
    // Lets every animated transition end.
    void settle() { advance(screens.transitionDuration() + 0.01); }
    Log takeLog() {
        Log taken = *log;
        log->clear();
        return taken;
    }
};

}  // namespace platform::screen_test
