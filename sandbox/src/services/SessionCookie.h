#pragma once

#include <optional>
#include <string>

#include <httplib.h>

#include "core/SandboxContext.h"
#include "model/User.h"

namespace sandbox {

inline constexpr const char* kSessionCookieName = "_ravnorid_session";

// A host-only session cookie (no Domain attribute), Path=/, HttpOnly.
void setSessionCookie(httplib::Response& res, const std::string& sessionId, bool secure);
// The same cookie, expired.
void expireSessionCookie(httplib::Response& res, bool secure);
// The signed-in user of the request's session cookie.
std::optional<UserProfile> sessionUser(SandboxContext& context, const httplib::Request& req);

}  // namespace sandbox
