/*
 * Combines two pieces of state: the user's answer, kept by PermissionCenter as a name, and the
 * kinds last asked for, kept here. A request stores the kinds before any prompt, and allowed()
 * joins both on each call, so a changed answer takes effect without a new request.
 */
#include "platform/notifications/NotificationAuthorization.h"

#include "platform/Environment.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/permission/PermissionKind.h"

namespace platform {
namespace {

constexpr const char* notDeterminedName = "notDetermined";
constexpr const char* grantedName = "granted";
constexpr const char* deniedName = "denied";

// Constructed during static initialisation, so the kind and its three names are registered without
// an explicit call.
const PermissionKind::Registration registration{NotificationAuthorization::permissionKind,
                                                {notDeterminedName, grantedName, deniedName}};

}  // namespace

NotificationAuthorization& NotificationAuthorization::current() {
    return Environment::current().shared<NotificationAuthorization>(
        [] { return std::make_unique<NotificationAuthorization>(); });
}

NotificationAuthorization::State NotificationAuthorization::state() const {
    const std::string name = PermissionCenter::current().state(permissionKind);
    if (name == grantedName) return State::granted;
    if (name == deniedName) return State::denied;
    // Any name other than the two above counts as unanswered.
    return State::notDetermined;
}

UserNotificationSettings NotificationAuthorization::allowed() const {
    // Granted permission alone allows nothing: until request() has run there are no kinds to
    // return.
    if (state() != State::granted || !requested_) return {};
    return *requested_;
}

void NotificationAuthorization::request(const UserNotificationSettings& settings) {
    // Replaces the earlier kinds rather than merging them; asking for none clears what is allowed
    // and skips the permission request.
    requested_ = settings;
    if (settings.any()) PermissionCenter::current().request(permissionKind, permissionKind);
}

void NotificationAuthorization::answer(State state) {
    PermissionCenter::current().answer(permissionKind, state == State::granted  ? grantedName
                                                       : state == State::denied ? deniedName
                                                                                : notDeterminedName);
}

}  // namespace platform
