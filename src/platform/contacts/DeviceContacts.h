#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/contacts/AuthorizationStatus.h"
#include "platform/contacts/ContactSource.h"

namespace platform {

// The device's contacts service for one run: where the contacts are kept, whether this
// application may read them, and what the user answers when asked. The source and the status
// may be read from any thread; the rest is main-thread only.
class DeviceContacts {
public:
    using AccessCompletion = std::function<void(bool granted)>;

    // The current environment's service: no contacts, access not determined, and a user who
    // grants access when asked.
    static DeviceContacts& current();

    void setSource(std::shared_ptr<const ContactSource> source);
    std::shared_ptr<const ContactSource> source() const;

    ContactsAuthorizationStatus authorizationStatus() const;
    void setAuthorizationStatus(ContactsAuthorizationStatus status);
    // What the user answers the next requests while the status is not determined.
    void setGrantsWhenAsked(bool grants) { grantsWhenAsked_ = grants; }
    // How often the user has been asked.
    int prompts() const { return prompts_; }

    // Asks the user when the status is not determined (the answer becomes the status);
    // completion gets whether access is authorized, on the main queue.
    void requestAccess(AccessCompletion completion);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const ContactSource> source_;
    ContactsAuthorizationStatus status_ = ContactsAuthorizationStatus::notDetermined;
    bool grantsWhenAsked_ = true;
    int prompts_ = 0;
};

}  // namespace platform
