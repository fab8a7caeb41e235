#include "platform/Keychain.h"

namespace platform {

Keychain::~Keychain() = default;

}  // namespace platform
