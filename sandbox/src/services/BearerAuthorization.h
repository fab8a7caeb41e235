#pragma once

#include <optional>

#include <httplib.h>

#include "core/SandboxContext.h"
#include "model/User.h"

namespace sandbox {

// The user whose access token the "Authorization: Bearer" header carries. Without a valid,
// unexpired token it answers 401 with a JSON error body itself and returns none.
std::optional<UserProfile> requireBearerUser(SandboxContext& context, const httplib::Request& req,
                                             httplib::Response& res);

}  // namespace sandbox
