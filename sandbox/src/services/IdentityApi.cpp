/*
 * Issues and renews tokens for OAuth clients and serves two endpoints to users who already hold an
 * access token. The token endpoint authenticates the client first, then branches on the grant
 * type: a login's code becomes a token pair plus a signed ID token, and a refresh token becomes a
 * new pair. Session start and profile go through requireBearerUser instead and stop when it
 * returns no user. All times come from the context's clock, so shifting that clock also moves
 * issue and expiry times.
 */
#include "services/IdentityApi.h"

#include "crypto/IdToken.h"
#include "http/FormCodec.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "services/BearerAuthorization.h"

namespace sandbox {
namespace {

using Method = Router::Method;

// Five minutes on the sandbox clock, separate from the adjustable token lifetime.
constexpr std::chrono::seconds kSessionStartLifetime{300};

nlohmann::json idTokenClaims(const SandboxContext& context, const UserProfile& user,
                             const OAuthClient& client, const std::optional<std::string>& nonce) {
    const TimePoint now = context.clock.now();
    // The lifetime can be set to a negative value through the control interface. Clamping keeps
    // "exp" from falling before "iat": with -60 seconds both are equal.
    const auto lifetime = std::max(context.clock.tokenLifetime(), std::chrono::seconds(0));
    nlohmann::json claims = {{"iss", context.addresses.ravnorIDURL()},
                             {"sub", user.username},
                             {"aud", client.clientId},
                             {"iat", unixSeconds(now)},
                             {"auth_time", unixSeconds(now)},
                             {"exp", unixSeconds(now + lifetime)},
                             {"name", user.name()},
                             {"preferred_username", user.username}};
    if (nonce) claims["nonce"] = *nonce;
    return claims;
}

// "expires_in" repeats the lifetime as configured, without the clamp used for the ID token, so a
// negative setting shows up here.
nlohmann::json tokenAnswer(const TokenPair& pair, std::chrono::seconds lifetime) {
    return {{"access_token", pair.accessToken},
            {"token_type", "bearer"},
            {"expires_in", lifetime.count()},
            {"refresh_token", pair.refreshToken},
            {"scope", "openid profile"}};
}

// Redeems the code, then holds the grant against this request: same client, same redirect address,
// user still present. Tokens are issued only after all of these pass, so a refused exchange
// creates none.
void exchangeCode(SandboxContext& context, const OAuthClient& client, const NameValueList& form,
                  httplib::Response& res) {
    const auto grant = context.tokens.redeemCode(valueOf(form, "code"), context.clock.now());
    if (!grant) {
        replyError(res, 400, "invalid_grant", "invalid_authorization_code",
                   "The authorization code is unknown, used or expired.");
        return;
    }
    if (grant->clientId != client.clientId) {
        replyError(res, 400, "invalid_grant", "authorization_code_client_mismatch",
                   "The authorization code was issued to another client.");
        return;
    }
    // This is an exact text comparison; a differing trailing slash is enough to refuse the
    // exchange.
    if (grant->redirectUri != valueOf(form, "redirect_uri")) {
        replyError(res, 400, "invalid_grant", "redirect_uri_mismatch",
                   "\"redirect_uri\" differs from the one of the login.");
        return;
    }
    const auto user = context.users.find(grant->username);
    if (!user) {
        replyError(res, 400, "invalid_grant", "unknown_user", "The user no longer exists.");
        return;
    }
    const std::string nonce = valueOf(form, "nonce");
    // Read once so that the issued pair and the reported "expires_in" agree. idTokenClaims reads
    // the clock's setting again for itself.
    const auto lifetime = context.clock.tokenLifetime();
    const TokenPair pair =
        context.tokens.issue(user->username, client.clientId, context.clock.now(), lifetime);
    nlohmann::json answer = tokenAnswer(pair, lifetime);
    // A nonce in the token request takes precedence over the one kept with the grant. The
    // signature uses the client's own secret, so the client needs that same secret to check it.
    answer["id_token"] =
        signIdToken(idTokenClaims(context, *user, client, nonce.empty() ? grant->nonce : nonce),
                    client.clientSecret);
    replyJson(res, answer);
}

// Replaces a refresh token with a new pair; the client must store the refresh token from the
// reply. Unlike the code exchange, this adds no ID token.
void refresh(SandboxContext& context, const OAuthClient& client, const NameValueList& form,
             httplib::Response& res) {
    const std::string token = valueOf(form, "refresh_token");
    if (token.empty()) {
        replyError(res, 400, "invalid_request", "invalid_refresh_token",
                   "\"refresh_token\" is missing.");
        return;
    }
    const auto lifetime = context.clock.tokenLifetime();
    const RefreshOutcome outcome =
        context.tokens.rotate(token, client.clientId, context.clock.now(), lifetime);
    // The token store supplies the error type, so the reply can tell reasons apart. This is a 401,
    // whereas an empty token above is a 400.
    if (!outcome.tokens) {
        replyError(res, 401, "invalid_grant", outcome.errorType,
                   "The refresh token cannot be used.");
        return;
    }
    replyJson(res, tokenAnswer(*outcome.tokens, lifetime));
}

void accessToken(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto credentials = basicCredentials(req);
    // Missing and wrong credentials both lead to an empty client and so to the same reply. This
    // happens before the form is read, so an unauthenticated caller learns nothing about its
    // grant.
    const auto client = credentials ? context.clients.authenticate(*credentials) : std::nullopt;
    if (!client) {
        res.set_header("WWW-Authenticate", "Basic realm=\"Ravnor ID\"");
        replyError(res, 401, "invalid_client", "invalid_client_credentials",
                   "The client credentials are missing or wrong.");
        return;
    }
    const NameValueList form = formFields(req);
    const std::string grantType = valueOf(form, "grant_type");
    if (grantType == "authorization_code") {
        exchangeCode(context, *client, form, res);
    } else if (grantType == "refresh_token") {
        refresh(context, *client, form, res);
    } else {
        replyError(res, 400, "unsupported_grant_type", "unsupported_grant_type",
                   "\"grant_type\" is authorization_code or refresh_token.");
    }
}

void cookieTokens(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto user = requireBearerUser(context, req, res);
    if (!user) return;
    // The start token is tied to the username and travels as the last path segment of the returned
    // address.
    const std::string token =
        context.sessions.issueStart(user->username, context.clock.now() + kSessionStartLifetime);
    replyJson(res,
              {{"startSessionUri", context.addresses.ravnorIDURL() + "/session/start/" + token}});
}

void profile(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto user = requireBearerUser(context, req, res);
    if (user) replyJson(res, user->profileJson());
}

}  // namespace

// The handlers keep a reference to the context, which therefore has to live as long as the router.
void addIdentityApi(Router& router, SandboxContext& context) {
    router.on(Method::Post, "/id/api/oauth/accesstoken",
              [&context](const auto& req, auto& res) { accessToken(context, req, res); });
    router.on(Method::Post, "/id/api/cookie_tokens",
              [&context](const auto& req, auto& res) { cookieTokens(context, req, res); });
    router.on(Method::Get, "/id/api/profile",
              [&context](const auto& req, auto& res) { profile(context, req, res); });
}

}  // namespace sandbox
