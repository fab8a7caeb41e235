/*
 * Keeps the contact source behind a mutex and translates between the permission center's state
 * names and the numbered authorization status. The order of the names is the mapping, so it must
 * follow the enum.
 */
#include "platform/contacts/DeviceContacts.h"

#include "platform/Environment.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/permission/PermissionKind.h"

namespace platform {
namespace {

constexpr const char* authorizedState = "authorized";

// In the order of the status numbers; the first is the undetermined state.
const std::vector<std::string>& stateNames() {
    // A local static is built on first use, so it is ready for the registration below during
    // static initialization.
    static const std::vector<std::string> names{"notDetermined", "restricted", "denied", authorizedState};
    return names;
}

const PermissionKind::Registration contactsPermission(DeviceContacts::permissionKind, stateNames());

}  // namespace

DeviceContacts& DeviceContacts::current() {
    return Environment::current().shared<DeviceContacts>([] { return std::make_unique<DeviceContacts>(); });
}

void DeviceContacts::setSource(std::shared_ptr<const ContactSource> source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

std::shared_ptr<const ContactSource> DeviceContacts::source() const {
    std::lock_guard lock(mutex_);
    return source_;
}

ContactsAuthorizationStatus DeviceContacts::authorizationStatus() {
    const std::string state = PermissionCenter::current().state(permissionKind);
    const auto& names = stateNames();
    // The position is the status number: "denied" is found at index 2, which is
    // ContactsAuthorizationStatus::denied. An unknown name falls through to notDetermined.
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == state) return static_cast<ContactsAuthorizationStatus>(index);
    }
    return ContactsAuthorizationStatus::notDetermined;
}

void DeviceContacts::requestAccess(AccessCompletion completion) {
    auto answered = [completion](const std::string& state) {
        if (completion) completion(state == authorizedState);
    };
    if (PermissionCenter::current().request(permissionKind, permissionKind, answered)) return;
    // With no request under way, the present state is captured now and reported from a posted
    // task, so the completion does not run inside this call.
    Environment::current().mainQueue().post(
        [answered, state = PermissionCenter::current().state(permissionKind)] { answered(state); });
}

}  // namespace platform
