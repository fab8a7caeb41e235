/*
 * Serves the sign-in step of an OAuth authorization: the GET shows the form, the POST checks the
 * credentials and hands over to completeAuthorization. Each reads the authorization request anew,
 * from the query or from the posted form, so nothing is kept between the two and the form has to
 * carry the request's fields along. A request that can't be read ends in a 400 page before the
 * credentials are looked at.
 */
#include "services/LoginPages.h"

#include "http/FormCodec.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "services/AuthorizationRequest.h"
#include "services/IdentityPageRenderer.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr const char* kWrongCredentials = "Feil brukernavn eller passord. Prøv igjen.";

void refuse(httplib::Response& res, const std::string& problem) {
    replyHtml(res, IdentityPageRenderer::messagePage("Ravnor", "Innlogging", problem), 400);
}

void showLogin(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    std::string problem;
    const auto request = AuthorizationRequest::read(queryFields(req), context.clients, problem);
    if (!request) return refuse(res, problem);
    replyHtml(res, IdentityPageRenderer::loginPage(*request, "", ""));
}

void submitLogin(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const NameValueList form = formFields(req);
    std::string problem;
    const auto request = AuthorizationRequest::read(form, context.clients, problem);
    if (!request) return refuse(res, problem);
    const std::string username = valueOf(form, "username");
    const auto user = context.users.authenticate(username, valueOf(form, "password"));
    if (!user) {
        // The typed name goes back into the form, the password does not. One message covers every
        // reason authenticate may have.
        replyHtml(res, IdentityPageRenderer::loginPage(*request, username, kWrongCredentials));
        return;
    }
    completeAuthorization(context, *request, *user, res);
}

}  // namespace

void addLoginPages(Router& router, SandboxContext& context) {
    // The handlers hold the context by reference, so it must outlive the router.
    router.on(Method::Get, "/id/api/oauth/authorizations/new",
              [&context](const auto& req, auto& res) { showLogin(context, req, res); });
    router.on(Method::Post, "/id/api/oauth/authorizations",
              [&context](const auto& req, auto& res) { submitLogin(context, req, res); });
}

}  // namespace sandbox
