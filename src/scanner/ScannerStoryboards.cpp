/*
 * Builds one storyboard per device kind, each with a single scene whose factory wraps a new
 * scanner controller in a navigation stack, and registers both.
 */
#include "scanner/ScannerStoryboards.h"

#include <memory>

#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"
#include "scanner/RVNBarcodeScanningViewController.h"

namespace ScannerStoryboards {
namespace {

void registerOne(const char* name, const char* scene) {
    auto storyboard = std::make_shared<platform::Storyboard>(name);
    // The factory captures nothing and builds the stack and the scanner anew on each call, so two
    // openings of the scene share no controller.
    storyboard->addScene(scene, [] {
        auto stack = std::make_shared<platform::NavigationController>(std::make_shared<RVNBarcodeScanningViewController>());
        // A dark bar over the camera picture, its title and close button white.
        stack->navigationBar().setBarTintColor(platform::Color::black());
        stack->navigationBar().setTintColor(platform::Color::white());
        return stack;
    });
    storyboard->setInitialScene(scene);
    platform::Storyboard::registerStoryboard(storyboard);
}

}  // namespace

void registerScannerStoryboards() {
    registerOne(phoneStoryboard, phoneScene);
    registerOne(tabletStoryboard, tabletScene);
}

}  // namespace ScannerStoryboards
