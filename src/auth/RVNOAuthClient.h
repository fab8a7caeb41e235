#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/RVNOAuthRequestResponse.h"
#include "auth/RVNOAuthToken.h"
#include "platform/net/HttpSession.h"

namespace platform {
class MainQueue;
class Reachability;
}  // namespace platform

// The one client of the identity service: exchanges the login's authorization code for a token
// record, and is the single gate through which every authorised request obtains its
// "Authorization" header. Callers wait in a queue served last-in first-out with at most one
// refresh in flight; those behind a refresh are answered from the refreshed token. Use it on the
// main thread; every continuation runs there.
class RVNOAuthClient {
public:
    using Failure = RVNOAuthRequestResponse::Failure;
    using HeaderSuccess = RVNOAuthRequestResponse::Success;
    using TokenSuccess = std::function<void(const RVNOAuthToken& token)>;
    using AddressSuccess = std::function<void(const std::string& address)>;
    using ProfileSuccess = std::function<void(const nlohmann::json& profile)>;

    static constexpr const char* accessTokenPath = "api/oauth/accesstoken";
    static constexpr const char* cookieTokensPath = "api/cookie_tokens";
    static constexpr const char* profilePath = "api/profile";
    static constexpr const char* redirectURI = "http://localhost";
    static constexpr const char* startSessionUriMember = "startSessionUri";
    // Base addresses of the test environment, whose trust anchor is a build setting.
    static constexpr const char* testEnvironmentMarker = ".qa.";

    struct Options {
        std::string baseAddress;
        std::string extraCaFile;  // PEM trust anchors added to the system's; empty for none
        double timeoutSeconds = platform::HttpSession::Options{}.timeoutSeconds;
    };

    // The reachability must outlive the client.
    RVNOAuthClient(platform::MainQueue& queue, platform::Reachability& reachability,
                   Options options);
    ~RVNOAuthClient();
    RVNOAuthClient(const RVNOAuthClient&) = delete;
    RVNOAuthClient& operator=(const RVNOAuthClient&) = delete;

    // The current environment's client on "ravnorIDURL", created on first call.
    static RVNOAuthClient& sharedClient();
    // The options the build settings give: the base address, and the test environment's trust
    // anchor when the address contains ".qa.".
    static Options optionsFromBuildSettings();

    // The running brand's credentials, read at every call.
    static std::string clientID();
    static std::string clientSecret();
    static std::string clientToken();

    // Sets the shared client's state parameter to a new random value.
    static void renewStateParameter();
    const std::optional<std::string>& stateParameter() const { return stateParameter_; }
    void setStateParameter(std::optional<std::string> state) { stateParameter_ = std::move(state); }

    // The code exchange. Success hands over the token, which the caller stores; an answer that
    // yields no token, or whose nonce differs from the one sent, is a bad answer.
    void authenticateOAuthWithCode(const std::string& code, TokenSuccess success, Failure failure);

    // Queues the caller for an "Authorization" header ("Bearer " + access token), refreshing an
    // expired token first. Fails without a token to refresh with, with the refresh's failure
    // (the refresh token refused only while the network is reachable), or with a bad answer.
    void validateTokensWithSuccess(HeaderSuccess success, Failure failure);

    // The address that starts a web session. A success whose body has no absolute "startSessionUri"
    // is a bad answer with a bad-server-response error (-1011).
    void getCookieTokensURL(AddressSuccess success, Failure failure);

    // The user's profile (a JSON object); failures are dropped.
    void startGettingProfileWithAuthorizationHeader(const std::string& authorizationHeader,
                                                    ProfileSuccess success);

    bool isRequestingOAuthToken() const { return isRequestingOAuthToken_; }
    std::size_t requestQueueCount() const { return requestQueue_.size() + (refreshing_ ? 1 : 0); }

    // A random state parameter (0 to 4294967294) and nonce (0 to 2147483646), in decimal.
    static std::string randomStateParameter();
    static std::string randomNonce();

private:
    using Queue = std::deque<RVNOAuthRequestResponse>;

    void enqueValidationRequestWithSuccess(HeaderSuccess success, Failure failure);
    void continueOauthQueue();
    // Removes the most recent entry, or the one whose refresh is in flight, and returns it.
    RVNOAuthRequestResponse takeLast();
    RVNOAuthRequestResponse takeRefreshing();
    // Hands a removed entry the header, or the failure.
    void answer(RVNOAuthRequestResponse entry, const std::shared_ptr<const std::string>& header);
    void fail(RVNOAuthRequestResponse entry, const RVNAuthFailure& failure);
    // The header for a stored token, made once per token and shared by the callers it serves.
    std::shared_ptr<const std::string> headerFor(const std::shared_ptr<const RVNOAuthToken>& token);

    void refresh(const RVNOAuthToken& token);
    void refreshAnswered(const std::string& body, const RVNOAuthToken& askedWith, const platform::HttpTaskPtr& task);
    void refreshFailed(const platform::HttpTaskPtr& task, const platform::Error& error, const RVNOAuthToken& askedWith);
    // Whether the stored token still carries the refresh token a refresh was asked with; false
    // once a log-out (or a newer login) replaced it.
    static bool isStillStored(const RVNOAuthToken& askedWith);

    platform::HttpSession::Request tokenRequest(nlohmann::ordered_json form) const;
    // Wraps a continuation so that it does nothing once the client is gone.
    template <class Call>
    auto guarded(Call call);

    platform::Reachability& reachability_;
    platform::HttpSession session_;
    std::optional<std::string> stateParameter_;
    bool isRequestingOAuthToken_ = false;
    Queue requestQueue_;
    std::optional<RVNOAuthRequestResponse> refreshing_;  // the entry whose refresh is in flight
    std::size_t refreshingPlace_ = 0;                    // its place in the queue
    std::shared_ptr<const RVNOAuthToken> headerToken_;
    std::shared_ptr<const std::string> header_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
