/*
 * Writes, expires and reads the cookie that ties a browser to a server-side session. Setting and
 * expiring share one attribute string, because a browser replaces a stored cookie only when name,
 * domain and path agree. Reading goes from cookie to session id to username to profile, and a gap
 * at any step means nobody is signed in.
 */
#include "services/SessionCookie.h"

#include "http/RequestHeaders.h"

namespace sandbox {
namespace {

std::string attributes(bool secure) {
    return std::string("; Path=/; HttpOnly; SameSite=Lax") + (secure ? "; Secure" : "");
}

}  // namespace

void setSessionCookie(httplib::Response& res, const std::string& sessionId, bool secure) {
    res.set_header("Set-Cookie",
                   std::string(kSessionCookieName) + "=" + sessionId + attributes(secure));
}

void expireSessionCookie(httplib::Response& res, bool secure) {
    res.set_header("Set-Cookie", std::string(kSessionCookieName) +
                                     "=; Max-Age=0; Expires=Thu, 01 Jan 1970 00:00:00 GMT" +
                                     attributes(secure));
}

std::optional<UserProfile> sessionUser(SandboxContext& context, const httplib::Request& req) {
    const auto sessionId = cookieValue(req, kSessionCookieName);
    if (!sessionId || sessionId->empty()) return std::nullopt;
    const auto username = context.sessions.userOf(*sessionId);
    if (!username) return std::nullopt;
    return context.users.find(*username);
}

}  // namespace sandbox
