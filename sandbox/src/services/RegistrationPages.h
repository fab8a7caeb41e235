#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The registration page "/id/registration": creates a user and signs them in (back to the
// app with a code when it was opened from a login).
void addRegistrationPages(Router& router, SandboxContext& context);

}  // namespace sandbox
