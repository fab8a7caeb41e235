#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The control interface's view of the data below /_sandbox/ (loopback peers only): users,
// parcels (and their status), devices with their push outboxes, submissions, and refresh-token
// revocation (see sandbox/README.md).
void addControlDataService(Router& router, SandboxContext& context);

}  // namespace sandbox
