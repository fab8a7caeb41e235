#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The logging endpoint "/sporing/mobile/logger/<os>/<device kind>/<app>/log.html?content=...";
// every line is kept under "logs".
void addRemoteLogService(Router& router, SandboxContext& context);

}  // namespace sandbox
