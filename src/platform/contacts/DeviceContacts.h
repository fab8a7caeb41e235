#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/contacts/AuthorizationStatus.h"
#include "platform/contacts/ContactSource.h"

namespace platform {

// The device's contacts service for one run: where the contacts are kept, and this
// application's access to them, the permission kind "contacts" of the permission center
// (states "notDetermined", "restricted", "denied", "authorized"). The source may be read from
// any thread; the rest is main-thread only.
class DeviceContacts {
public:
    using AccessCompletion = std::function<void(bool granted)>;

    static constexpr const char* permissionKind = "contacts";

    // The current environment's service: no contacts until a source is set.
    static DeviceContacts& current();

    void setSource(std::shared_ptr<const ContactSource> source);
    std::shared_ptr<const ContactSource> source() const;

    static ContactsAuthorizationStatus authorizationStatus();
    // While access is not determined, the system prompt asks the user, and the completion gets
    // the answer; otherwise it gets whether access is authorized on the next turn of the main
    // queue.
    static void requestAccess(AccessCompletion completion);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const ContactSource> source_;
};

}  // namespace platform
