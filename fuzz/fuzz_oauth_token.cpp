// Feeds arbitrary bytes to the token factory: as the identity service's JSON, as an identity
// token inside an otherwise valid answer, and as a stored archive. Every token that comes out
// must survive the archive round trip with only its nonce dropped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/RVNIdentityToken.h"
#include "auth/RVNOAuthToken.h"
#include "BuildPaths.h"

namespace {

// Built on the first call and shared by every later input, so the resource file is read once per
// process. The parse does not throw; a document that yields no credentials stops the run.
const RVNOAuthToken::Context& context() {
    static const RVNOAuthToken::Context made = [] {
        std::ifstream in(std::string(TRAKKO_RESOURCES_DIR) + "/oauth-clients.json");
        const auto document = nlohmann::json::parse(in, nullptr, false);
        auto credentials = RVNOAuthClientCredentials::fromDocument(document, false);
        if (!credentials) {
            std::fputs("fuzz_oauth_token: no client credentials in resources\n", stderr);
            std::abort();
        }
        // A fixed instant instead of the wall clock keeps the context the same when an input is
        // replayed. The callback ignores both its strings.
        return RVNOAuthToken::Context{*credentials,
                                      RVNOAuthToken::Date{std::chrono::seconds{1'800'000'000}},
                                      [](const std::string&, const std::string&) {}};
    }();
    return made;
}

void requireRoundTrip(const RVNOAuthToken& token) {
    RVNOAuthToken expected = token;
    expected.nonce.reset();
    // An archive that does not read back gives an empty optional, which is unequal to any token,
    // so that aborts too.
    if (RVNOAuthToken::unarchive(token.archive()) != expected) {
        std::fputs("fuzz_oauth_token: archive round trip changed the token\n", stderr);
        std::abort();
    }
}

void asTokenJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // Bytes that are not JSON end here, but still reach the other two readings as raw text.
    if (json.is_discarded()) return;
    const auto token =
        RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(json, std::string("a.b.c"), context());
    if (token) requireRoundTrip(*token);
}

// The other fields are fixed and valid, so the identity token alone decides whether the factory
// accepts the answer.
void asIdentityToken(const std::string& text) {
    const auto check = RVNIdentityToken::verify(text, context().credentials);
    const nlohmann::json json = {{"access_token", "access"},
                                 {"id_token", text},
                                 {"refresh_token", "refresh"},
                                 {"token_type", "Bearer"},
                                 {"expires_in", 3600}};
    const auto token = RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(json, std::nullopt, context());
    // Checked both ways: a token despite a failed check aborts, and so does a passed check without
    // a token. Nonces are compared only when a token exists.
    if (token.has_value() != check.passed() || (token && token->nonce != check.nonce)) {
        std::fputs("fuzz_oauth_token: factory and identity-token check disagree\n", stderr);
        std::abort();
    }
    if (token) requireRoundTrip(*token);
}

// The input need not match the archive text written from it; only the tokens are compared.
void asArchive(const std::string& text) {
    if (const auto token = RVNOAuthToken::unarchive(text)) requireRoundTrip(*token);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    asTokenJson(text);
    asIdentityToken(text);
    asArchive(text);
    return 0;
}
