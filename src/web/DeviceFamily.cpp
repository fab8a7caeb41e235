/*
 * Answers both questions afresh at each call, one from the platform type worked out from device
 * and main screen, the other from the interface idiom alone.
 */
#include "web/DeviceFamily.h"

#include "app/DeviceModel.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"

namespace DeviceFamily {

bool isIPhone3Family() {
    auto& environment = platform::Environment::current();
    return DeviceModel::platformType(environment.device(), environment.mainScreen()) ==
           DeviceModel::iPhone3Family;
}

bool isTablet() {
    return platform::Environment::current().device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad;
}

}  // namespace DeviceFamily
