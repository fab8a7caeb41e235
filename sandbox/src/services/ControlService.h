#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The control interface's knobs below /_sandbox/ (loopback peers only): the settings, a reset,
// the recorded requests, fault injection and the clock (see sandbox/README.md).
void addControlService(Router& router, SandboxContext& context);
// Answers 404 for every other control path; registered after all control routes.
void addControlFallback(Router& router);

}  // namespace sandbox
