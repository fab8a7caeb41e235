/*
 * Carries an OAuth login from the opening parameters to the redirect that ends it. read() checks
 * the incoming fields and builds the request, parameters() and query() write it out again for the
 * pages in between, and completeAuthorization() finishes with a session and a code. The last step
 * does no checks of its own, so it relies on a request that came from read().
 */
#include "services/AuthorizationRequest.h"

#include "http/FormCodec.h"
#include "services/SessionCookie.h"

namespace sandbox {

std::string AuthorizationRequest::brandName() const {
    return client.brand == "sister" ? "Vesko" : "Ravnor";
}

NameValueList AuthorizationRequest::parameters() const {
    NameValueList list = {{"response_type", "code"},
                          {"client_id", client.clientId},
                          {"redirect_uri", redirectUri},
                          {"state", state}};
    // The state is listed even when empty, while the nonce appears only if the login had one.
    if (nonce) list.emplace_back("nonce", *nonce);
    return list;
}

std::string AuthorizationRequest::query() const {
    std::string text;
    for (const auto& [name, value] : parameters()) {
        if (!text.empty()) text += '&';
        // Names and values are both encoded, so an "&" or "=" inside a state does not split the
        // query.
        text += percentEncode(name) + "=" + percentEncode(value);
    }
    return text;
}

// Checks the client, then the redirect address, then the response type, and reports the first that
// fails. `problem` is left untouched on success.
std::optional<AuthorizationRequest> AuthorizationRequest::read(const NameValueList& fields,
                                                               const ClientRegistry& clients,
                                                               std::string& problem) {
    const auto client = clients.find(valueOf(fields, "client_id"));
    if (!client) {
        problem = "Ukjent klient. Innloggingen kan ikke fortsette.";
        return std::nullopt;
    }
    const std::string redirect = valueOf(fields, "redirect_uri");
    if (redirect != kAppRedirectUri && redirect != std::string(kAppRedirectUri) + "/") {
        problem = "Ugyldig adresse for videresending.";
        return std::nullopt;
    }
    if (valueOf(fields, "response_type") != "code") {
        problem = "Ukjent svartype. Bare \"code\" er støttet.";
        return std::nullopt;
    }
    AuthorizationRequest request{*client, redirect, valueOf(fields, "state"), std::nullopt};
    const std::string nonce = valueOf(fields, "nonce");
    // An empty nonce is stored as none, so parameters() leaves it out.
    if (!nonce.empty()) request.nonce = nonce;
    return request;
}

void completeAuthorization(SandboxContext& context, const AuthorizationRequest& request,
                           const UserProfile& user, httplib::Response& res) {
    setSessionCookie(res, context.sessions.open(user.username), context.addresses.tls());
    // The code is tied to the user, the client, the redirect address as the login spelled it, the
    // nonce and an expiry time.
    const std::string code =
        context.tokens.issueCode({user.username, request.client.clientId, request.redirectUri,
                                  request.nonce, context.clock.now() + TokenStore::kCodeLifetime});
    std::string location = std::string(kAppRedirectUri) + "/?code=" + percentEncode(code);
    if (!request.state.empty()) location += "&state=" + percentEncode(request.state);
    res.set_redirect(location, 302);
}

}  // namespace sandbox
