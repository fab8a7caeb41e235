#pragma once

#include <optional>
#include <string>
#include <string_view>

struct RVNOAuthClientCredentials;

// The checks an identity token (compact form: header.payload.signature) must pass before a
// token record keeps it: three segments, a base64url payload (padded by trial) that is a JSON
// object whose "aud" is the brand's client identifier, and an HMAC-SHA256 signature of
// header + "." + payload keyed with the brand's client secret.
class RVNIdentityToken {
public:
    enum class Failure {
        none,
        segmentCount,        // not exactly three segments
        payloadUndecodable,  // no padding of up to maximumPadding "=" made it decode
        payloadNotObject,    // the payload is not a JSON object
        audience,            // "aud" missing, not a string or another client's
        signature,           // not signed with the client secret, or not ASCII
    };

    struct Check {
        Failure failure = Failure::none;
        std::optional<std::string> nonce;  // the payload's "nonce" when it is a string
        std::string lastPaddedPayload;     // the last attempt, when the payload did not decode
        bool passed() const { return failure == Failure::none; }
    };

    static constexpr int maximumPadding = 6;
    static constexpr const char* audienceClaim = "aud";
    static constexpr const char* nonceClaim = "nonce";

    static Check verify(std::string_view idToken, const RVNOAuthClientCredentials& credentials);

    // Decodes a base64url segment as it stands, then with one more "=" per attempt, up to
    // maximumPadding of them. lastAttempt receives the text of the last attempt made.
    static std::optional<std::string> decodeByTrial(std::string_view segment,
                                                    std::string& lastAttempt);

    // True when the HMAC of the signing input keyed with the secret, encoded URL-safe, equals
    // the signature segment exactly (compared in constant time).
    static bool isSignatureValid(std::string_view signature, std::string_view signingInput,
                                 std::string_view secret);
};
