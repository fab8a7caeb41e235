#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The identity service's JSON endpoints below /id/api/: the token endpoint (code exchange and
// refresh), the session start address ("cookie_tokens") and the profile.
void addIdentityApi(Router& router, SandboxContext& context);

}  // namespace sandbox
