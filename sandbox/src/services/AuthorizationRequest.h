#pragma once

#include <optional>
#include <string>

#include <httplib.h>

#include "core/SandboxContext.h"
#include "sandbox/RecordedRequest.h"

namespace sandbox {

// The only redirect address the apps register: the login's end, which the app intercepts.
inline constexpr const char* kAppRedirectUri = "http://localhost";

// The OAuth parameters a login page was opened with, checked against the known clients.
struct AuthorizationRequest {
    OAuthClient client;
    std::string redirectUri;
    std::string state;
    std::optional<std::string> nonce;

    // "Ravnor" or "Vesko", for the pages.
    std::string brandName() const;
    // "response_type", "client_id", "redirect_uri", "state" (and "nonce"), for forms and links.
    NameValueList parameters() const;
    // The same as a query text.
    std::string query() const;

    // None, with a Norwegian explanation in `problem`, for an unknown client, a redirect
    // address other than the app's, or a response type other than "code".
    static std::optional<AuthorizationRequest> read(const NameValueList& fields,
                                                    const ClientRegistry& clients,
                                                    std::string& problem);
};

// Signs the user in: opens a session, sets its cookie and redirects to the app's address with
// a single-use "code" and the login's "state".
void completeAuthorization(SandboxContext& context, const AuthorizationRequest& request,
                           const UserProfile& user, httplib::Response& res);

}  // namespace sandbox
