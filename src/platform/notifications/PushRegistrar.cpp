/*
 * Builds the shared "no push" error; HeadlessPushRegistrar also returns it for code 3010.
 */
#include "platform/notifications/PushRegistrar.h"

namespace platform {

Error PushRegistrar::notAvailable() {
    Error error;
    error.domain = errorDomain;
    error.code = notAvailableCode;
    error.description = "remote notifications are not supported on this device";
    return error;
}

}  // namespace platform
