#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The tracking service's "push/register.json" and "push/unregister.json" (Bearer required),
// recorded per device.
void addPushRegistrationService(Router& router, SandboxContext& context);

}  // namespace sandbox
