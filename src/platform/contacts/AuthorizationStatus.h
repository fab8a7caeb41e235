#pragma once

namespace platform {

// Whether the application may read the address book; the numbers are the platform's.
enum class ContactsAuthorizationStatus : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
};

}  // namespace platform
