#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The share check "/api/receive/share/check/v1.json" and the share send
// "/sporing/api/receive/share/send/v1.json" (Bearer required). A send to a user of the app
// queues a push message for each of that user's registered devices.
void addShareService(Router& router, SandboxContext& context);

}  // namespace sandbox
