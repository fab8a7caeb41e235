#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "auth/RVNOAuthClientCredentials.h"

// The logged-in user's token record: built from the identity service's token JSON (the
// identity token checked on the way in), archived into the keychain by SettingsStore, and read
// before every authorised request to decide whether the access token is still valid.
class RVNOAuthToken {
public:
    using Date = std::chrono::system_clock::time_point;

    // Members of the identity service's token JSON.
    static constexpr const char* accessTokenMember = "access_token";
    static constexpr const char* idTokenMember = "id_token";
    static constexpr const char* refreshTokenMember = "refresh_token";
    static constexpr const char* tokenTypeMember = "token_type";
    static constexpr const char* expiresInMember = "expires_in";

    // Keys of the archive; `nonce` is not archived.
    static constexpr const char* accessTokenKey = "accessToken";
    static constexpr const char* idTokenKey = "idToken";
    static constexpr const char* refreshTokenKey = "refreshToken";
    static constexpr const char* tokenTypeKey = "tokenType";
    static constexpr const char* dateOfExpiryKey = "dateOfExpiry";

    static constexpr const char* tooMuchPaddingMessage =
        "Added too many = to base encoded json, could not decode string";

    // Lifetimes are bounded to this many seconds either way, so that any "expires_in" gives a
    // representable date.
    static constexpr long long maximumLifetime = 100LL * 366 * 24 * 60 * 60;

    std::optional<std::string> accessToken;
    std::optional<std::string> idToken;  // compact form: header.payload.signature
    std::optional<std::string> refreshToken;
    std::optional<std::string> tokenType;
    std::optional<Date> dateOfExpiry;  // expired from this moment on
    std::optional<std::string> nonce;  // the identity token's "nonce" claim

    // What building a token from JSON depends on.
    struct Context {
        RVNOAuthClientCredentials credentials;
        Date now;
        // Receives the lines for the remote error log (message, detail); may be empty.
        std::function<void(const std::string&, const std::string&)> remoteLog;

        // The running brand's credentials, platform::DateToday and the shared remote
        // error log.
        static Context current();
    };

    // A token that expires expiresIn seconds after now (zero or less: already expired).
    static RVNOAuthToken oAuthTokenWithAccessToken(std::optional<std::string> accessToken,
                                                   std::optional<std::string> idToken,
                                                   std::optional<std::string> refreshToken,
                                                   std::optional<std::string> tokenType,
                                                   long long expiresIn);
    static RVNOAuthToken oAuthTokenWithAccessToken(std::optional<std::string> accessToken,
                                                   std::optional<std::string> idToken,
                                                   std::optional<std::string> refreshToken,
                                                   std::optional<std::string> tokenType,
                                                   long long expiresIn, Date now);

    // A token from the service's JSON object, or none when the JSON is not an object or its
    // "id_token" fails the checks. Without "id_token" (or with a null one) the token keeps
    // existingIDToken and has no nonce.
    static std::optional<RVNOAuthToken> oAuthTokenWithOAuthJsonDictionary(
        const nlohmann::json& json, const std::optional<std::string>& existingIDToken);
    static std::optional<RVNOAuthToken> oAuthTokenWithOAuthJsonDictionary(
        const nlohmann::json& json, const std::optional<std::string>& existingIDToken,
        const Context& context);

    // The integer value of "expires_in": a JSON number (truncated), or the leading integer of a
    // string; anything else counts as 0. Bounded by maximumLifetime.
    static long long expiresInSeconds(const nlohmann::json& value);

    // True when the signing input's HMAC with the running brand's client secret, URL-safe
    // encoded, equals the signature segment.
    static bool isSignatureSameAsHMACEncodedJson(std::string_view signature,
                                                 std::string_view jsonString);

    // Posts "logoutNotification": the refresh token turned out to be unusable.
    static void postInvalidRefreshTokenNotification();

    // Valid exactly when dateOfExpiry is strictly later than now; equality counts as expired.
    bool isValidAt(Date now) const;
    bool isValid() const;  // at platform::DateToday

    // A JSON document with the five archive keys (absent fields left out; the date as integer
    // nanoseconds since 1970), and back. Members of the wrong type read as absent; anything but
    // a JSON object gives no token.
    std::string archive() const;
    static std::optional<RVNOAuthToken> unarchive(std::string_view archived);

    bool operator==(const RVNOAuthToken&) const = default;
};
