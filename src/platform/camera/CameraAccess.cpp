/*
 * Translates between the camera's authorization enum and the state names kept by the
 * PermissionCenter. No state is stored here: status() reads the center afresh, and set() passes an
 * answer on to it. The subscription made in the constructor reports changes for as long as the
 * object lives.
 */
#include "platform/camera/CameraAccess.h"

#include <string>

#include "platform/Environment.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/permission/PermissionKind.h"

namespace platform {
namespace {

constexpr const char* notDeterminedName = "notDetermined";
constexpr const char* authorizedName = "authorized";
constexpr const char* deniedName = "denied";

// Registers the kind during static initialization, with the initial state first in the list.
const PermissionKind::Registration cameraPermission(CameraAccess::kind, {notDeterminedName, authorizedName, deniedName});

const char* nameOf(CameraAuthorization status) {
    switch (status) {
    case CameraAuthorization::authorized: return authorizedName;
    case CameraAuthorization::denied: return deniedName;
    default: return notDeterminedName;
    }
}

}  // namespace

CameraAccess::CameraAccess(std::function<void()> changed)
    : subscription_(Environment::current().notificationCenter().subscribe(
          PermissionCenter::permissionStateDidChangeNotification,
          [changed = std::move(changed)](const Notification& notification) {
              // The notification is shared by the permission kinds, so those about another kind
              // are passed over.
              if (notification.userInfo.value("kind", std::string()) == kind && changed) changed();
          })) {}

CameraAuthorization CameraAccess::status() const {
    const std::string state = PermissionCenter::current().state(kind);
    if (state == authorizedName) return CameraAuthorization::authorized;
    if (state == deniedName) return CameraAuthorization::denied;
    // A state other than the two tested above counts as not determined, which mirrors the default
    // in nameOf().
    return CameraAuthorization::notDetermined;
}

void CameraAccess::set(CameraAuthorization status) { PermissionCenter::current().answer(kind, nameOf(status)); }

void CameraAccess::askIfUndetermined() {
    // A prompt already waiting is not requested again, so repeated starts do not queue a second
    // one.
    if (!isAsking()) PermissionCenter::current().request(kind, prompt);
}

bool CameraAccess::isAsking() const {
    for (const auto& waiting : PermissionCenter::current().pending()) {
        if (waiting.kind == kind) return true;
    }
    return false;
}

}  // namespace platform
