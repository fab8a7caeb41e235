#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/camera/GreyImage.h"
#include "platform/screen/Window.h"
#include "scanner/RVNBarcodeScanningViewController.h"
#include "support/TestEnvironment.h"

namespace scanner_test {

// The scanner presented from the storyboard over a plain screen in a visible window, with
// the headless camera, analytics and the scan events recorded.
class ScannerTest : public ::testing::Test {
protected:
    struct Posted {
        std::string name;
        std::string packageID;
        const void* sender;
        double at;
    };

    testing_support::TestEnvironment test;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::ViewController> root;
    std::vector<Posted> posted;
    std::vector<platform::NotificationCenter::Subscription> subscriptions;

    void SetUp() override;
    // Presents the scanner of the device kind's storyboard and lets the transition end.
    std::shared_ptr<RVNBarcodeScanningViewController> presentScanner();
    void showPicture(const platform::GreyImage& image);
    void showPicture(const std::string& testPictureName);
    // The analytics events so far, as "category/action/label".
    std::vector<std::string> events() const;
    std::vector<std::string> screenViews() const;
    bool scannerPresented() const;
};

}  // namespace scanner_test
