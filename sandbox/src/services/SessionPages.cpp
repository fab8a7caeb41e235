/*
 * Turns a one-time start token into a browser session and ends that session again. The start page
 * redeems the token, sets the cookie and redirects to the check page, which redirects to the done
 * page; there the cookie the browser sent back is looked up to name the user. Log-out closes the
 * stored session and expires the cookie, so neither side keeps it.
 */
#include "services/SessionPages.h"

#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "services/IdentityPageRenderer.h"
#include "services/SessionCookie.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr const char* kLoggedOutAddress = "http://localhost/loggedout";

void startSession(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    // The token is spent by this call even when it has expired, so opening the same address a
    // second time ends in the 400 page below.
    const auto username = context.sessions.redeemStart(req.matches[1], context.clock.now());
    if (!username) {
        replyHtml(res,
                  IdentityPageRenderer::messagePage("Ravnor", "Økten kunne ikke startes",
                                                    "Adressen er ukjent, brukt eller utløpt."),
                  400);
        return;
    }
    setSessionCookie(res, context.sessions.open(*username), context.addresses.tls());
    res.set_redirect("/id/session/check", 302);
}

void checkSession(httplib::Response& res) {
    res.set_redirect("/id/session/done", 302);
}

void sessionDone(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto user = sessionUser(context, req);
    const std::string text =
        user ? "Du er logget inn som " + user->name() + "." : "Ingen aktiv økt.";
    replyHtml(res, IdentityPageRenderer::messagePage("Ravnor", "Økt", text));
}

void logOut(SandboxContext& context, const httplib::Request& req, httplib::Response& res,
            const std::string& clientId) {
    // Without a cookie there is nothing to close, but the expired cookie and the answer below
    // still go out, so logging out twice works the same way.
    if (const auto sessionId = cookieValue(req, kSessionCookieName)) {
        context.sessions.close(*sessionId);
    }
    expireSessionCookie(res, context.addresses.tls());
    // The client id only decides whether to redirect; the target is a constant and never comes
    // from the request.
    if (context.clients.find(clientId)) {
        res.set_redirect(kLoggedOutAddress, 302);
        return;
    }
    replyHtml(res, IdentityPageRenderer::messagePage("Ravnor", "Logget ut", "Du er nå logget ut."));
}

}  // namespace

void addSessionPages(Router& router, SandboxContext& context) {
    router.on(Method::Get, "/id/session/start/([^/]+)",
              [&context](const auto& req, auto& res) { startSession(context, req, res); });
    router.on(Method::Get, "/id/session/check", [](const auto&, auto& res) { checkSession(res); });
    router.on(Method::Get, "/id/session/done",
              [&context](const auto& req, auto& res) { sessionDone(context, req, res); });
    router.on(Method::Get, "/id/logout/([^/]+)", [&context](const auto& req, auto& res) {
        logOut(context, req, res, req.matches[1]);
    });
    router.on(Method::Get, "/id/logout/?",
              [&context](const auto& req, auto& res) { logOut(context, req, res, ""); });
}

}  // namespace sandbox
