/*
 * Builds token records from the identity service's JSON, decides whether they are still valid, and
 * turns them into archive text and back. A JSON answer passes checkedIdentity first, so a bad
 * "id_token" yields no record at all; its lifetime is then bounded and added to the current date
 * to give an absolute expiry. Context supplies the credentials, the date and the log used on that
 * path. The archive leaves out the nonce, so a restored record has none.
 */
#include "auth/RVNOAuthToken.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/AppEvents.h"
#include "auth/RVNIdentityToken.h"
#include "platform/AsciiCharacter.h"
#include "platform/DateToday.h"
#include "platform/JsonReader.h"
#include "services/RVNSharedErrorLogger.h"

namespace {

using Nanoseconds = std::chrono::nanoseconds;

// Clamping happens in floating point, before the cast, because casting a value outside the range
// of long long is undefined. Negative lifetimes are kept, and give an expiry in the past.
long long boundedLifetime(long double seconds) {
    const auto limit = static_cast<long double>(RVNOAuthToken::maximumLifetime);
    return static_cast<long long>(std::clamp(seconds, -limit, limit));
}

// Optional sign and decimal digits after leading white space; what follows is ignored.
long long leadingInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && platform::isAsciiSpace(text[at])) ++at;
    bool negative = false;
    // Steps over the sign only if there is one, and at most one: "--5" stops at the second sign
    // and gives 0.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long double value = 0;
    for (; at < text.size() && platform::isAsciiDigit(text[at]); ++at) {
        // Capping at one above the limit keeps a very long run of digits from growing without
        // bound, and boundedLifetime then brings it down to the limit. For " -15abc" the value
        // goes 1, then 15, stops at "a" and is returned as -15; text with no digits gives 0.
        value = std::min(value * 10 + (text[at] - '0'),
                         static_cast<long double>(RVNOAuthToken::maximumLifetime) + 1);
    }
    return boundedLifetime(negative ? -value : value);
}

// A member of the wrong type, null included, is treated as absent.
std::optional<std::string> stringMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// An integer member that fits a signed 64-bit value (the parser reads non-negative numbers as
// unsigned).
std::optional<std::int64_t> signedInteger(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    // Without this test 9223372036854775808, one above the signed maximum, would turn negative in
    // the conversion below.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    return found->get<std::int64_t>();
}

// Both fields may be empty in a successful result; failure is shown by the absence of the whole
// struct.
struct CheckedIdentity {
    std::optional<std::string> idToken;
    std::optional<std::string> nonce;
};

// The identity token and nonce a token JSON yields, or none when its "id_token" fails.
std::optional<CheckedIdentity> checkedIdentity(const nlohmann::json& json,
                                               const std::optional<std::string>& existingIDToken,
                                               const RVNOAuthToken::Context& context) {
    const auto found = json.find(RVNOAuthToken::idTokenMember);
    // A null "id_token" counts as left out: the earlier token is kept and there is no nonce to
    // compare.
    if (found == json.end() || found->is_null()) return CheckedIdentity{existingIDToken, {}};
    if (!found->is_string()) return std::nullopt;
    const std::string& idToken = found->get_ref<const std::string&>();
    auto check = RVNIdentityToken::verify(idToken, context.credentials);
    // Logging needs a log function in the context and does not alter the outcome; the check below
    // still rejects the token.
    if (check.failure == RVNIdentityToken::Failure::payloadUndecodable && context.remoteLog) {
        context.remoteLog(RVNOAuthToken::tooMuchPaddingMessage, check.lastPaddedPayload);
    }
    if (!check.passed()) return std::nullopt;
    return CheckedIdentity{idToken, std::move(check.nonce)};
}

}  // namespace

// The credentials and the date are fixed when the context is made, so one answer is judged against
// a single moment. The logger is looked up only when something is logged.
RVNOAuthToken::Context RVNOAuthToken::Context::current() {
    return Context{RVNOAuthClientCredentials::current(), platform::DateToday::date(),
                   [](const std::string& message, const std::string& detail) {
                       RVNSharedErrorLogger::sharedLogger().logString({message, detail});
                   }};
}

RVNOAuthToken RVNOAuthToken::oAuthTokenWithAccessToken(std::optional<std::string> accessToken,
                                                       std::optional<std::string> idToken,
                                                       std::optional<std::string> refreshToken,
                                                       std::optional<std::string> tokenType,
                                                       long long expiresIn) {
    return oAuthTokenWithAccessToken(std::move(accessToken), std::move(idToken),
                                     std::move(refreshToken), std::move(tokenType), expiresIn,
                                     platform::DateToday::date());
}

RVNOAuthToken RVNOAuthToken::oAuthTokenWithAccessToken(std::optional<std::string> accessToken,
                                                       std::optional<std::string> idToken,
                                                       std::optional<std::string> refreshToken,
                                                       std::optional<std::string> tokenType,
                                                       long long expiresIn, Date now) {
    RVNOAuthToken token;
    token.accessToken = std::move(accessToken);
    token.idToken = std::move(idToken);
    token.refreshToken = std::move(refreshToken);
    token.tokenType = std::move(tokenType);
    // Bounded here as well, since a caller may pass any number and a huge count of seconds could
    // overflow when converted to the clock's ticks. A lifetime of 0 gives an expiry equal to now,
    // which isValidAt already treats as expired.
    const auto lifetime = std::chrono::seconds(boundedLifetime(static_cast<long double>(expiresIn)));
    token.dateOfExpiry = now + std::chrono::duration_cast<Date::duration>(lifetime);
    return token;
}

long long RVNOAuthToken::expiresInSeconds(const nlohmann::json& value) {
    // is_number_integer is true for unsigned values too, so they are handled first; read as
    // signed, those above the signed maximum would come out negative.
    if (value.is_number_integer() && value.is_number_unsigned()) {
        return boundedLifetime(static_cast<long double>(value.get<std::uint64_t>()));
    }
    if (value.is_number_integer()) {
        return boundedLifetime(static_cast<long double>(value.get<std::int64_t>()));
    }
    if (value.is_number_float()) {
        const double seconds = value.get<double>();
        // Fractions are cut toward zero, so 3599.9 gives 3599. Infinity and NaN give 0 because
        // they have no usable integer value.
        return std::isfinite(seconds) ? boundedLifetime(std::trunc(seconds)) : 0;
    }
    if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>());
    // Null, booleans, arrays and objects give 0, so the record is expired from the start.
    return 0;
}

std::optional<RVNOAuthToken> RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(
    const nlohmann::json& json, const std::optional<std::string>& existingIDToken) {
    return oAuthTokenWithOAuthJsonDictionary(json, existingIDToken, Context::current());
}

std::optional<RVNOAuthToken> RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(
    const nlohmann::json& json, const std::optional<std::string>& existingIDToken,
    const Context& context) {
    // A body that failed to parse arrives as a discarded value and ends here.
    if (!json.is_object()) return std::nullopt;
    auto identity = checkedIdentity(json, existingIDToken, context);
    if (!identity) return std::nullopt;
    const auto expiresIn = json.find(expiresInMember);
    // Missing strings do not stop the record from being built, so callers must test accessToken
    // before using it. A missing lifetime counts as 0.
    RVNOAuthToken token = oAuthTokenWithAccessToken(
        stringMember(json, accessTokenMember), std::move(identity->idToken),
        stringMember(json, refreshTokenMember), stringMember(json, tokenTypeMember),
        expiresIn == json.end() ? 0 : expiresInSeconds(*expiresIn), context.now);
    // Only carried along here; comparing it with the nonce that was sent is left to the code
    // exchange.
    token.nonce = std::move(identity->nonce);
    return token;
}

// The key is the running brand's client secret, read at the time of the call.
bool RVNOAuthToken::isSignatureSameAsHMACEncodedJson(std::string_view signature,
                                                     std::string_view jsonString) {
    return RVNIdentityToken::isSignatureValid(signature, jsonString,
                                              RVNOAuthClientCredentials::current().clientSecret);
}

void RVNOAuthToken::postInvalidRefreshTokenNotification() {
    AppEvents::post(AppEvents::logoutNotification);
}

// A record without an expiry date is never valid, and one that expires exactly now is already
// invalid.
bool RVNOAuthToken::isValidAt(Date now) const { return dateOfExpiry && *dateOfExpiry > now; }

bool RVNOAuthToken::isValid() const { return isValidAt(platform::DateToday::date()); }

std::string RVNOAuthToken::archive() const {
    nlohmann::json document = nlohmann::json::object();
    const auto put = [&document](const char* key, const std::optional<std::string>& value) {
        // Absent fields are left out rather than written as null, so they come back absent from
        // unarchive.
        if (value) document[key] = *value;
    };
    put(accessTokenKey, accessToken);
    put(idTokenKey, idToken);
    put(refreshTokenKey, refreshToken);
    put(tokenTypeKey, tokenType);
    if (dateOfExpiry) {
        // Written as whole nanoseconds since the clock's epoch, the unit unarchive reads back.
        document[dateOfExpiryKey] =
            std::chrono::duration_cast<Nanoseconds>(dateOfExpiry->time_since_epoch()).count();
    }
    return document.dump();
}

std::optional<RVNOAuthToken> RVNOAuthToken::unarchive(std::string_view archived) {
    // Text that does not parse becomes null, which the object test below turns into "no record".
    const auto document = platform::JsonReader::value(archived).value_or(nullptr);
    if (!document.is_object()) return std::nullopt;
    RVNOAuthToken token;
    token.accessToken = stringMember(document, accessTokenKey);
    token.idToken = stringMember(document, idTokenKey);
    token.refreshToken = stringMember(document, refreshTokenKey);
    token.tokenType = stringMember(document, tokenTypeKey);
    // A missing, fractional or too large date leaves the expiry empty. The record is still
    // returned but is not valid, so its refresh token, if there is one, can be used to renew it.
    if (auto nanoseconds = signedInteger(document, dateOfExpiryKey)) {
        token.dateOfExpiry =
            Date(std::chrono::duration_cast<Date::duration>(Nanoseconds(*nanoseconds)));
    }
    return token;
}
