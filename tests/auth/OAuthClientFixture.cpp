/*
 * Connects an RVNOAuthClient to a scripted loopback server and to the test environment's queue. A
 * test sets the server's answer, calls the client, runs the queue with settle and then looks at
 * the recorded requests, the stored token or the debug lines. The log observer and the brand are
 * set through shared objects, so the constructor sets both before it builds the client.
 */
#include "OAuthClientFixture.h"

#include "IdentityTokens.h"
#include "app/AppConfig.h"
#include "auth/RVNOAuthTokenStore.h"
#include "services/DebugLog.h"

namespace auth_testing {

namespace {
constexpr std::string_view remoteLogPrefix = "RVNLOG - ";
}

void Gate::open() {
    {
        // The flag changes under the mutex, so a waiter cannot read it as false and then miss the
        // notification before it sleeps.
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

bool Gate::waitOpen(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    // The predicate lets an already open gate return at once and sends a spurious wake-up back to
    // waiting. The result is false when the limit passes with the gate still closed.
    return opened_.wait_for(lock, limit, [this] { return open_; });
}

OAuthClientFixture::OAuthClientFixture() {
    DebugLog::shared().setObserver([this](const std::string& text) { debugLines_.push_back(text); });
    useSisterBrand(false);
    server.start();
    client = std::make_unique<RVNOAuthClient>(environment.queue(), reachability,
                                              RVNOAuthClient::Options{server.url("/id"), ""});
}

OAuthClientFixture::~OAuthClientFixture() {
    gate.open();
    client.reset();
    // The observer captures this, so it must be removed before the fixture is gone.
    DebugLog::shared().setObserver(nullptr);
}

// The brand is read at each call, so after useSisterBrand in mid-test identityToken signs with the
// other pair.
RVNOAuthClientCredentials OAuthClientFixture::credentials() const {
    return brandCredentials(AppConfig::currentConfig().isVeskoApp());
}

void OAuthClientFixture::useSisterBrand(bool isVeskoApp) {
    AppConfig::currentConfig().setIsVeskoApp(isVeskoApp);
}

nlohmann::json OAuthClientFixture::tokenAnswer(const std::string& accessToken,
                                               const std::string& refreshToken, long long expiresIn,
                                               std::optional<std::string> idToken) {
    nlohmann::json answer = {{"access_token", accessToken},
                             {"refresh_token", refreshToken},
                             {"token_type", "Bearer"},
                             {"expires_in", expiresIn}};
    if (idToken) answer["id_token"] = *idToken;
    return answer;
}

std::string OAuthClientFixture::identityToken(const std::string& nonce) const {
    const auto brand = credentials();
    return signedIdentityToken({{"aud", brand.clientID}, {"nonce", nonce}, {"sub", "user-1"}},
                               brand.clientSecret);
}

// A negative lifetime stores a token that has already expired.
void OAuthClientFixture::storeToken(long long lifetime, std::optional<std::string> refreshToken,
                                    std::optional<std::string> idToken) {
    RVNOAuthTokenStore::setOauthToken(RVNOAuthToken::oAuthTokenWithAccessToken(
        "stored-access", std::move(idToken), std::move(refreshToken), "Bearer", lifetime));
}

void OAuthClientFixture::answerTokenRequests(testing_support::LoopbackServer::Handler handler) {
    server.post(tokenPath, std::move(handler));
}

std::vector<testing_support::RecordedRequest> OAuthClientFixture::requestsFor(
    const std::string& path) const {
    std::vector<testing_support::RecordedRequest> matching;
    for (auto& request : server.requests()) {
        if (request.path == path) matching.push_back(std::move(request));
    }
    return matching;
}

// A failed ASSERT_TRUE returns from this method only, so the calling test carries on after it.
void OAuthClientFixture::settle() { ASSERT_TRUE(environment.queue().settle(20)); }

std::vector<std::string> OAuthClientFixture::remoteLogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : debugLines_) {
        // A line "RVNLOG - text" comes back as "text"; lines without the prefix are left out.
        if (line.starts_with(remoteLogPrefix)) lines.push_back(line.substr(remoteLogPrefix.size()));
    }
    return lines;
}

}  // namespace auth_testing
