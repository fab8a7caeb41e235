#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/contacts/AuthorizationStatus.h"
#include "platform/contacts/Person.h"

namespace platform {

class DeviceContacts;

// The address-book wrapper's address book: one reading of the device's contacts, made when
// it is created (on any thread; reading a large store takes a while, so create it on the
// background queue) with the access the application had when it asked (read on the main
// thread). Without access the book holds nobody. People are shared, never copied.
class AddressBook {
public:
    using PersonPtr = std::shared_ptr<const Person>;

    AddressBook(const DeviceContacts& contacts, ContactsAuthorizationStatus status);

    // Reads the device's contacts again, with the access the application has now.
    void revert(ContactsAuthorizationStatus status);

    // Everybody, ordered by first name (a person without one by last name, then display name)
    // in the Norwegian alphabet, ignoring case (NameCollation); equal keys keep the store's order.
    const std::vector<PersonPtr>& peopleOrderedByFirstName() const { return people_; }
    // The people one of whose names, or a word of whose display name, starts with the text
    // (ignoring case), in the same order.
    std::vector<PersonPtr> peopleWithName(const std::string& text) const;
    // Why the last reading gave nobody, when the store could not be read.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    const DeviceContacts& contacts_;
    std::vector<PersonPtr> people_;
    std::optional<std::string> problem_;
};

}  // namespace platform
