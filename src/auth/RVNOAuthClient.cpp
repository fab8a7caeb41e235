/*
 * Exchanges a login code for a token record and hands waiting callers a bearer header, refreshing
 * an expired token on the way. Callers enter requestQueue_, continueOauthQueue serves them from
 * the token store, and a refresh parks one entry in refreshing_ until refreshAnswered or
 * refreshFailed settles it and restarts the loop. isRequestingOAuthToken_ is the latch they share:
 * it is set before an entry is taken and cleared after its callback has run. getCookieTokensURL
 * gets its header from the same queue, while the code exchange and the profile request go straight
 * to the session.
 */
#include "auth/RVNOAuthClient.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/FatalError.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClientCredentials.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/RefreshTokenValidity.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"
#include "platform/SecureRandom.h"
#include "platform/StringFormat.h"
#include "services/DebugLog.h"
#include "services/RVNSharedErrorLogger.h"

namespace {

constexpr const char* authenticateName = "RVNOAuthClient authenticateOAuthWithCode:success:failure:";
constexpr const char* validateName = "RVNOAuthClient validateTokensWithSuccess:failure:";
constexpr const char* enqueName = "RVNOAuthClient enqueValidationRequestWithSuccess:failure:";
constexpr const char* continueName = "RVNOAuthClient continueOauthQueue";
constexpr const char* cookieTokensName = "RVNOAuthClient getCookieTokensURL:failure:";
constexpr const char* profileName = "RVNOAuthClient startGettingProfileWithAuthorizationHeader:success:";

constexpr const char* gettingTokenText = "Getting new access token ";
constexpr const char* refreshErrorText = "Error while getting new access token ";
constexpr const char* gotSessionURLText = " Got the session URL from cookie_tokens - ";
constexpr const char* validationFailureFormat = " getCookieTokensURL failure---%@";
constexpr const char* cookieTokensFailureFormat = "getCookieTokensURL failure---%@";
constexpr const char* noUsableTokenReason = "the identity service's answer carried no usable token";
constexpr const char* nonceDiffersReason = "the identity token's nonce differs from the one sent";
constexpr const char* noSessionAddressReason = "the answer carried no absolute \"startSessionUri\"";
constexpr const char* loggedOutReason = "the user logged out while the session request waited";

constexpr const char* authorizationHeader = "Authorization";
constexpr const char* bearerPrefix = "Bearer ";
constexpr const char* basicPrefix = "Basic ";

// The four bytes are copied in the machine's own order, which does not matter for a random value.
// memcpy does not check the length, so this relies on the generator returning as many bytes as
// were asked for.
std::uint32_t randomNumber() {
    const std::string bytes = platform::SecureRandom::bytes(sizeof(std::uint32_t));
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

// The platform's full text of an error: domain, code, description and what it carries.
std::string fullDescription(const platform::Error& error) {
    return platform::stringWithFormat(
        "Error Domain=%@ Code=%ld \"%@\" UserInfo={NSLocalizedFailureReason=%@, "
        "NSErrorFailingURLStringKey=%@}",
        {error.domain, error.code, error.description, error.failureReason, error.failingURL});
}

// An absent error stays absent instead of becoming an empty text, so the log calls receive "no
// description" as such.
std::optional<std::string> fullDescription(const std::optional<platform::Error>& error) {
    if (!error) return std::nullopt;
    return fullDescription(*error);
}

// Gives an empty address when there is no task, so a failure can be built either way.
std::string failingAddress(const platform::HttpTaskPtr& task) {
    return task ? task->request().url.string() : std::string();
}

// For requests that got an answer whose content cannot be used: the error is made here, because
// the transport itself reported none.
RVNAuthFailure badAnswer(const platform::HttpTaskPtr& task, const char* reason) {
    return RVNAuthFailure::badAnswer(
        task, platform::Error::url(platform::URLErrorCode::badServerResponse, failingAddress(task), reason));
}

// The session start address of a cookie_tokens answer: an absolute http(s) address.
std::optional<std::string> sessionAddress(const nlohmann::json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto found = body.find(RVNOAuthClient::startSessionUriMember);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    const auto url = platform::Url::parse(found->get_ref<const std::string&>());
    // An address that parses but has another scheme, such as "ftp", is refused just like a missing
    // one.
    if (!url || (url->scheme() != "https" && url->scheme() != "http")) return std::nullopt;
    // Returns the text as it was received, not a form rebuilt from the parsed address.
    return found->get<std::string>();
}

// The flag the log-out clears at once; the token itself stays until the log-out's own calls end.
bool isMarkedLoggedIn() {
    // A setting that was never written counts as logged out.
    return SettingsStore::defaults().boolValue(SettingsKeys::isUserLoggedIn).value_or(false);
}

}  // namespace

// The wrapper holds only a weak reference to alive_, so it neither prolongs the client's life nor
// touches the captured this after the client is gone; the wrapped call is then dropped without a
// word to its caller. The return type is deduced, so this definition has to stand before its first
// use below.
template <class Call>
auto RVNOAuthClient::guarded(Call call) {
    return [alive = std::weak_ptr<int>(alive_), call = std::move(call)](auto&&... arguments) {
        if (alive.expired()) return;
        call(std::forward<decltype(arguments)>(arguments)...);
    };
}

RVNOAuthClient::RVNOAuthClient(platform::MainQueue& queue, platform::Reachability& reachability,
                               Options options)
    : reachability_(reachability),
      session_(queue, platform::HttpSession::Options{.baseAddress = options.baseAddress,
                                                     .timeoutSeconds = options.timeoutSeconds,
                                                     .extraCaFile = options.extraCaFile}) {}

// Members are destroyed in reverse order of declaration, so alive_ goes first. A guarded
// continuation that ran while session_ is being torn down would already find it expired; keep
// alive_ the last member.
RVNOAuthClient::~RVNOAuthClient() = default;

RVNOAuthClient& RVNOAuthClient::sharedClient() {
    auto& environment = platform::Environment::current();
    return environment.shared<RVNOAuthClient>([&environment] {
        return std::make_unique<RVNOAuthClient>(environment.mainQueue(),
                                                environment.reachability(),
                                                optionsFromBuildSettings());
    });
}

RVNOAuthClient::Options RVNOAuthClient::optionsFromBuildSettings() {
    Options options;
    options.baseAddress = BuildSettings::required(BuildSettings::ravnorIDURL);
    // Without the marker in the address the session trusts the system's anchors alone, and the
    // certificate setting is not even read.
    if (options.baseAddress.find(testEnvironmentMarker) == std::string::npos) return options;
    const auto certificate = BuildSettings::string(BuildSettings::testEnvironmentCertificate);
    // A test address with no certificate setting is allowed and adds no anchor; only a certificate
    // that is named but absent from the bundle is fatal.
    if (!certificate) return options;
    const auto path = platform::Environment::current().bundle().pathForResource(*certificate, "");
    // The next line dereferences path, so this call must not return.
    if (!path) fatalConfigurationError(*certificate, "the test environment's trust anchor is missing");
    options.extraCaFile = path->string();
    return options;
}

std::string RVNOAuthClient::clientID() { return RVNOAuthClientCredentials::current().clientID; }

std::string RVNOAuthClient::clientSecret() {
    return RVNOAuthClientCredentials::current().clientSecret;
}

std::string RVNOAuthClient::clientToken() {
    return RVNOAuthClientCredentials::current().clientToken();
}

// The remainder folds the top value onto zero: 4294967295 % 4294967295 = 0, so 4294967294 is the
// largest result.
std::string RVNOAuthClient::randomStateParameter() {
    return platform::stringWithFormat(
        "%u", {static_cast<unsigned>(randomNumber() % std::numeric_limits<std::uint32_t>::max())});
}

// The remainder keeps the value within a signed int, so "%i" never prints a minus sign: 2147483647
// becomes 0 and 4294967295 becomes 1.
std::string RVNOAuthClient::randomNonce() {
    return platform::stringWithFormat(
        "%i", {static_cast<int>(randomNumber() % std::numeric_limits<std::int32_t>::max())});
}

void RVNOAuthClient::renewStateParameter() { sharedClient().setStateParameter(randomStateParameter()); }

// Shared by the code exchange and the refresh. The client credentials are read anew for each
// request, so the header follows the brand running at that moment; the ordered form keeps the
// fields as the caller listed them.
platform::HttpSession::Request RVNOAuthClient::tokenRequest(nlohmann::ordered_json form) const {
    auto request = platform::HttpSession::Request::post(accessTokenPath, platform::HttpBody::form(form));
    request.headers.set(authorizationHeader, basicPrefix + clientToken());
    return request;
}

// Code exchange.

void RVNOAuthClient::authenticateOAuthWithCode(const std::string& code, TokenSuccess success,
                                               Failure failure) {
    RVN_DLOG("%@", authenticateName);
    // The nonce lives only in this call and its continuation, so exchanges that overlap each
    // compare against their own.
    const std::string nonce = randomNonce();
    auto request = tokenRequest({{"grant_type", "authorization_code"},
                                 {"code", code},
                                 {"nonce", nonce},
                                 {"redirect_uri", redirectURI}});
    // These continuations use nothing but captured copies, never the client, and so need no guard.
    session_.send(
        std::move(request),
        [nonce, success, failure](const platform::HttpTaskPtr& task, const std::string& body) {
            // With exceptions turned off, a malformed body gives a discarded value. That is not an
            // object, so the token factory returns nothing and the failure branch runs.
            const auto json = nlohmann::json::parse(body, nullptr, false);
            const auto token = RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(json, std::nullopt);
            // No earlier identity token is passed in above, so an answer without "id_token" yields
            // a record with no nonce. An absent nonce is unequal to the one sent, and the answer
            // is refused.
            if (token && token->nonce == nonce) {
                if (success) success(*token);
            } else if (failure) {
                failure(badAnswer(task, token ? nonceDiffersReason : noUsableTokenReason));
            }
        },
        [failure](const platform::HttpTaskPtr& task, const platform::Error& error) {
            if (failure) failure(RVNAuthFailure::transport(task, error));
        });
}

// The validation queue.

void RVNOAuthClient::validateTokensWithSuccess(HeaderSuccess success, Failure failure) {
    RVN_DLOG("%@", validateName);
    enqueValidationRequestWithSuccess(std::move(success), std::move(failure));
}

void RVNOAuthClient::enqueValidationRequestWithSuccess(HeaderSuccess success, Failure failure) {
    RVN_DLOG("%@", enqueName);
    // If a callback is running or a refresh is in flight, the latch makes the call below return at
    // once and the entry simply waits at the back.
    requestQueue_.push_back(RVNOAuthRequestResponse{std::move(success), std::move(failure)});
    continueOauthQueue();
}

// Serves entries until the queue is empty or a refresh is in flight. A loop, not recursion, so
// that thousands of callers answered from one token do not deepen the stack; a continuation
// that queues again only appends, and this loop serves it next.
void RVNOAuthClient::continueOauthQueue() {
    for (;;) {
        RVN_DLOG("%@", continueName);
        // This test also stops a nested call from a callback: the outer loop still holds the latch
        // and will pick up whatever was appended.
        if (requestQueue_.empty() || isRequestingOAuthToken_) return;
        isRequestingOAuthToken_ = true;
        // Read again on each round, because the callback just served may have replaced or removed
        // the stored token.
        const auto token = RVNOAuthTokenStore::storedToken();
        if (token && token->accessToken && token->isValid()) {
            answer(takeLast(), headerFor(token));
        } else if (token && token->refreshToken) {
            // Returns with the latch still set; the refresh's own continuation clears it and calls
            // this method again.
            refresh(*token);
            return;
        } else {
            // Reached with no stored token, or with an unusable one that has no refresh token. The
            // loop goes on, so the other waiting entries get their own answer too.
            fail(takeLast(), RVNAuthFailure::noToken());
        }
    }
}

// The queue must not be empty; both the loop and refresh call this only after the loop's empty
// test. The entry is out of the queue before its callback runs, so a callback can append freely.
RVNOAuthRequestResponse RVNOAuthClient::takeLast() {
    auto entry = std::move(requestQueue_.back());  // the most recent caller first
    requestQueue_.pop_back();
    return entry;
}

// Needs a refresh in flight. Moving out of an optional leaves it engaged, so without the reset
// requestQueueCount would still count this entry.
RVNOAuthRequestResponse RVNOAuthClient::takeRefreshing() {
    auto entry = std::move(*refreshing_);
    refreshing_.reset();
    return entry;
}

// The cache compares pointers, not token text. Holding headerToken_ keeps the old record alive, so
// a new record cannot reuse its address and be given the old header. The token must carry an
// access token, which the loop has checked.
std::shared_ptr<const std::string> RVNOAuthClient::headerFor(const std::shared_ptr<const RVNOAuthToken>& token) {
    if (token != headerToken_) {
        header_ = std::make_shared<const std::string>(bearerPrefix + *token->accessToken);
        headerToken_ = token;
    }
    return header_;
}

void RVNOAuthClient::answer(RVNOAuthRequestResponse entry, const std::shared_ptr<const std::string>& header) {
    // The latch is still set while the callback runs, so a callback that asks for another header
    // only appends. Clearing it first would let such a call start a nested loop and deepen the
    // stack.
    if (entry.success) entry.success(*header);
    isRequestingOAuthToken_ = false;
}

// Keeps the same order as answer: callback first, then the latch.
void RVNOAuthClient::fail(RVNOAuthRequestResponse entry, const RVNAuthFailure& failure) {
    if (entry.failure) entry.failure(failure);
    isRequestingOAuthToken_ = false;
}

// The entry leaves the queue while its refresh is in flight and counts as queued; it is
// answered, or put back where it was, when the refresh ends.
void RVNOAuthClient::refresh(const RVNOAuthToken& token) {
    // Taken before the entry leaves the queue, so it is the entry's own index: with three entries
    // waiting it is 2.
    refreshingPlace_ = requestQueue_.size() - 1;
    refreshing_ = takeLast();
    RVNSharedErrorLogger::sharedLogger().logString({continueName, gettingTokenText, accessTokenPath});
    auto request = tokenRequest({{"grant_type", "refresh_token"}, {"refresh_token", *token.refreshToken}});
    // The continuations carry a copy of the token, because the stored one may change before the
    // answer comes and isStillStored has to compare against what was sent.
    session_.send(
        std::move(request),
        guarded([this, token](const platform::HttpTaskPtr& task, const std::string& body) {
            refreshAnswered(body, token, task);
        }),
        guarded([this, token](const platform::HttpTaskPtr& task, const platform::Error& error) {
            refreshFailed(task, error, token);
        }));
}

// Compares refresh tokens rather than whole records, so a stored record that differs only in other
// fields still counts as the same session.
bool RVNOAuthClient::isStillStored(const RVNOAuthToken& askedWith) {
    const auto stored = RVNOAuthTokenStore::oAuthToken();
    return stored && stored->refreshToken == askedWith.refreshToken;
}

// An answer to a refresh token that is no longer the stored one stores nothing: the entry is
// served again from what is stored now (after a log-out: nothing to refresh with). An answer
// that yields no token is a transient fault: the stored token stays for the next attempt.
void RVNOAuthClient::refreshAnswered(const std::string& body, const RVNOAuthToken& askedWith,
                                     const platform::HttpTaskPtr& task) {
    if (!isStillStored(askedWith)) {
        // While the latch is set entries are only appended, so the saved index is still within the
        // queue. With A and B waiting, B is refreshed from place 1; if C arrives meanwhile the
        // queue is A, C, and reinserting gives A, B, C, so C is served first.
        requestQueue_.insert(requestQueue_.begin() + static_cast<std::ptrdiff_t>(refreshingPlace_), takeRefreshing());
        // Neither answer nor fail has run for this entry, so the latch is cleared by hand;
        // otherwise the next call would return at once and the queue would stall.
        isRequestingOAuthToken_ = false;
        continueOauthQueue();
        return;
    }
    const auto json = nlohmann::json::parse(body, nullptr, false);
    // The earlier identity token is passed along, so an answer that leaves "id_token" out keeps
    // it.
    const auto token = RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(json, askedWith.idToken);
    // Stored before any callback runs, so a callback that reads the store, and the callers still
    // waiting, see the new token.
    if (token) RVNOAuthTokenStore::setOauthToken(token);
    if (token && token->accessToken) {
        // This caller gets the new header without an isValid test, so an answer with a zero
        // lifetime still serves it instead of refreshing for it again. The callers behind it go
        // through the loop's usual checks.
        answer(takeRefreshing(), std::make_shared<const std::string>(bearerPrefix + *token->accessToken));
    } else {
        fail(takeRefreshing(), badAnswer(task, noUsableTokenReason));
    }
    continueOauthQueue();
}

// Only the identity service's word that the refresh token is unusable logs out; time-outs,
// dropped connections and server errors keep the session for a later attempt.
void RVNOAuthClient::refreshFailed(const platform::HttpTaskPtr& task, const platform::Error& error,
                                   const RVNOAuthToken& askedWith) {
    // A refusal counts only while the network is reachable; otherwise the same answer is reported
    // as a transport failure and the session stays.
    const bool refused = reachability_.isReachable() && isRefreshTokenRefused(task);
    fail(takeRefreshing(), refused ? RVNAuthFailure::refreshTokenInvalid(task, error) : RVNAuthFailure::transport(task, error));
    continueOauthQueue();
    // Checked after the callbacks have run, since a new login may have been stored by then; the
    // refusal of a replaced token must not end the newer session.
    if (!refused || !isStillStored(askedWith)) return;
    if (askedWith.refreshToken && !askedWith.refreshToken->empty()) {
        RVNSharedErrorLogger::sharedLogger().logString({continueName, refreshErrorText, error.description});
    }
    // Posted last, so the caller whose refresh was refused has its reason before the log-out
    // begins.
    AppEvents::post(AppEvents::logoutNotification);
}

// Session start address and profile.

void RVNOAuthClient::getCookieTokensURL(AddressSuccess success, Failure failure) {
    // The caller is told first and the logs are written after. The format only separates, in the
    // debug log, a failure to obtain the header from a failure of the session request.
    const auto failed = [failure](const char* format, const RVNAuthFailure& reason) {
        if (failure) failure(reason);
        const auto description = fullDescription(reason.error);
        RVN_DLOG(format, description);
        RVNSharedErrorLogger::sharedLogger().logString({cookieTokensName, description});
    };
    // A log-out while the request waited for its header (a refresh) ends it: the token that
    // answered serves the log-out's own calls, not a new web session.
    const bool askedLoggedIn = isMarkedLoggedIn();
    validateTokensWithSuccess(
        guarded([this, success, failed, askedLoggedIn](const std::string& header) {
            // Only a change from logged in to logged out ends the request; one that began while
            // the flag was already clear goes on.
            if (askedLoggedIn && !isMarkedLoggedIn()) {
                failed(cookieTokensFailureFormat,
                       RVNAuthFailure::loggedOut(platform::Error::url(platform::URLErrorCode::cancelled,
                                                                      cookieTokensPath, loggedOutReason)));
                return;
            }
            platform::HttpSession::Request request;
            request.method = "POST";
            request.address = cookieTokensPath;
            request.headers.set(authorizationHeader, header);
            // The inner continuations work on captured copies alone, so they still report to the
            // caller after the client is gone.
            session_.sendForJson(
                std::move(request),
                [success, failed](const platform::HttpTaskPtr& task, const nlohmann::json& body) {
                    const auto address = sessionAddress(body);
                    if (!address) {
                        failed(cookieTokensFailureFormat, badAnswer(task, noSessionAddressReason));
                        return;
                    }
                    // Only the fact is logged; the address itself is left out.
                    RVNSharedErrorLogger::sharedLogger().logString({cookieTokensName, gotSessionURLText});
                    if (success) success(*address);
                },
                [failed](const platform::HttpTaskPtr& task, const platform::Error& error) {
                    failed(cookieTokensFailureFormat, RVNAuthFailure::transport(task, error));
                });
        }),
        [failed](const RVNAuthFailure& reason) { failed(validationFailureFormat, reason); });
}

// Uses the header exactly as given: it does not pass through the queue, so an expired token is not
// refreshed here.
void RVNOAuthClient::startGettingProfileWithAuthorizationHeader(const std::string& header,
                                                                ProfileSuccess success) {
    RVN_DLOG("%@", profileName);
    auto request = platform::HttpSession::Request::get(profilePath);
    request.headers.set(authorizationHeader, header);
    session_.sendForJson(
        std::move(request),
        [success](const platform::HttpTaskPtr&, const nlohmann::json& profile) {
            // A body that is valid JSON but not an object is dropped silently, like a failed
            // request.
            if (profile.is_object() && success) success(profile);
        },
        nullptr);
}
