/*
 * Checks a compact identity token in a fixed order and stops at the first failure: split, decode,
 * parse, audience, then signature. verify drives the steps, and its helpers return an empty
 * optional for a segment or claim they cannot use. The segments are views into the caller's token,
 * so the signature is computed over the received characters themselves.
 */
#include "auth/RVNIdentityToken.h"


#include <nlohmann/json.hpp>

#include "auth/Base64.h"
#include "auth/HMAC.h"
#include "auth/RVNOAuthClientCredentials.h"
#include "platform/JsonReader.h"

namespace {

struct Segments {
    std::string_view header;
    std::string_view payload;
    std::string_view signature;
};

// Exactly two dots are accepted: "a.b" and "a.b.c.d" give nothing. Empty segments are not refused
// here, so ".." splits into three empty views.
std::optional<Segments> splitSegments(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    if (token.find('.', second + 1) != std::string_view::npos) return std::nullopt;
    return Segments{token.substr(0, first), token.substr(first + 1, second - first - 1),
                    token.substr(second + 1)};
}

std::optional<std::string> stringClaim(const nlohmann::json& payload, const char* name) {
    const auto found = payload.find(name);
    if (found == payload.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

// The decoder insists on exact padding, which compact tokens leave out, so it is found by trying.
// "TQ" and "TQ=" fail and "TQ==" decodes on the third attempt; a segment that never decodes is
// given up after seven, with six "=" added.
std::optional<std::string> RVNIdentityToken::decodeByTrial(std::string_view segment,
                                                           std::string& lastAttempt) {
    lastAttempt.assign(segment);
    for (int padding = 0;; ++padding) {
        if (auto decoded = urlSafeBase64DecodedData(lastAttempt)) return decoded;
        if (padding == maximumPadding) return std::nullopt;
        lastAttempt.push_back('=');
    }
}

bool RVNIdentityToken::isSignatureValid(std::string_view signature, std::string_view signingInput,
                                        std::string_view secret) {
    const auto computed = rvn_hmacsha256(signingInput, secret);
    // A signing input that is not ASCII yields no computed signature and counts as a mismatch.
    return computed && rvn_signaturesEqual(*computed, signature);
}

RVNIdentityToken::Check RVNIdentityToken::verify(std::string_view idToken,
                                                 const RVNOAuthClientCredentials& credentials) {
    Check check;
    const auto segments = splitSegments(idToken);
    if (!segments) {
        check.failure = Failure::segmentCount;
        return check;
    }
    const auto decoded = decodeByTrial(segments->payload, check.lastPaddedPayload);
    if (!decoded) {
        check.failure = Failure::payloadUndecodable;
        return check;
    }
    check.lastPaddedPayload.clear();
    // A payload that gives no JSON value becomes null and fails the object test together with
    // arrays and numbers.
    const auto payload = platform::JsonReader::value(*decoded).value_or(nullptr);
    if (!payload.is_object()) {
        check.failure = Failure::payloadNotObject;
        return check;
    }
    // The nonce is read before the audience and signature checks, so it may be filled in a result
    // that failed. Look at passed() before relying on it.
    check.nonce = stringClaim(payload, nonceClaim);
    // An empty optional does not equal a plain value, so a missing "aud" or one that is an array
    // fails here too.
    if (stringClaim(payload, audienceClaim) != credentials.clientID) {
        check.failure = Failure::audience;
        return check;
    }
    // Signed exactly as received: header + "." + payload, not re-encoded.
    const std::string_view signingInput =
        idToken.substr(0, segments->header.size() + 1 + segments->payload.size());
    // For "aaa.bb.c" the signing input is the first 3 + 1 + 2 = 6 characters, "aaa.bb".
    if (!isSignatureValid(segments->signature, signingInput, credentials.clientSecret)) {
        check.failure = Failure::signature;
    }
    return check;
}
