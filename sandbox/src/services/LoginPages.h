#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The login page "/id/api/oauth/authorizations/new" and the form it posts.
void addLoginPages(Router& router, SandboxContext& context);

}  // namespace sandbox
