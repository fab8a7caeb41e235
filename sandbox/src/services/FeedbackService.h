#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The feedback service of both brands: GET /ravnor/trakkoappFeedback and
// /vesko/trackingappFeedback with "name", "email", "mobile", "comment", "timestamp"; every
// submission is kept under "feedback".
void addFeedbackService(Router& router, SandboxContext& context);

}  // namespace sandbox
