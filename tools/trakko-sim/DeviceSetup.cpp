/*
 * Picks one of two fixed profiles by device kind and copies it into the environment: the idiom and
 * names go to its device, the size into a newly made main screen.
 */
#include "DeviceSetup.h"

#include <memory>

#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"

namespace sim {
namespace {

struct Profile {
    platform::UserInterfaceIdiom idiom;
    const char* model;
    const char* modelIdentifier;
    platform::Screen::Size screen;
};

constexpr Profile phone{platform::UserInterfaceIdiom::phone, "iPhone", "iPhone7,2", {375, 667}};
constexpr Profile tablet{platform::UserInterfaceIdiom::pad, "iPad", "iPad4,1", {768, 1024}};
constexpr double screenScale = 2;

}  // namespace

void setUpDevice(platform::Environment& environment, DeviceKind kind, const std::optional<std::string>& modelIdentifier) {
    // Every kind other than tablet gets the phone profile.
    const Profile& profile = kind == DeviceKind::tablet ? tablet : phone;
    platform::Device& device = environment.device();
    device.setUserInterfaceIdiom(profile.idiom);
    device.setModel(profile.model);
    // A given identifier replaces this value alone: a tablet with another identifier keeps the pad
    // idiom, the "iPad" model and the 768 × 1024 screen.
    device.setModelIdentifier(modelIdentifier.value_or(profile.modelIdentifier));
    environment.setMainScreen(std::make_unique<platform::Screen>(profile.screen, screenScale));
}

}  // namespace sim
