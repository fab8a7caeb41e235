#include "platform/contacts/DeviceContacts.h"

#include "platform/Environment.h"

namespace platform {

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

ContactsAuthorizationStatus DeviceContacts::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void DeviceContacts::setAuthorizationStatus(ContactsAuthorizationStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void DeviceContacts::requestAccess(AccessCompletion completion) {
    if (authorizationStatus() == ContactsAuthorizationStatus::notDetermined) {
        ++prompts_;
        setAuthorizationStatus(grantsWhenAsked_ ? ContactsAuthorizationStatus::authorized
                                                : ContactsAuthorizationStatus::denied);
    }
    const bool granted = authorizationStatus() == ContactsAuthorizationStatus::authorized;
    Environment::current().mainQueue().post([completion = std::move(completion), granted] {
        if (completion) completion(granted);
    });
}

}  // namespace platform
