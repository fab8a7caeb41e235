/*
 * Finds a service country by reverse geocoding the position and, when that gives no served
 * country, from the phone code in the logged-in user's profile. The fallback runs in a fixed
 * order: token present, tokens validated, user updated from the server, phone code read. Both
 * callbacks are captured by value, so they outlive the call that started the lookup.
 */
#include "pickup/RVNServiceCountryDecision.h"

#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/RefreshTokenValidity.h"
#include "platform/geocoding/Geocoder.h"
#include "services/RVNLoggedInUser.h"

namespace RVNServiceCountryDecision {
namespace {

void fallBack(const Decided& decided, const LoggedOut& loggedOut) {
    if (!RVNOAuthTokenStore::oAuthToken()) {
        loggedOut();
        return;
    }
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [decided](const std::string& header) {
            RVNLoggedInUser::sharedUser().updateUserFromServerWithAuthorizationHeader(header, [decided] {
                // Read only inside the update's completion, so "+45" from the refreshed profile
                // gives denmark; a missing or unserved code gives none.
                const auto& code = RVNLoggedInUser::sharedUser().countryPhoneCode;
                decided(code ? ServiceCountries::fromPhoneCode(*code) : std::nullopt);
            });
        },
        [decided, loggedOut](const RVNAuthFailure& failure) {
            // With a refresh token that is still valid the failure does not count as logged out;
            // the flow just ends without a country.
            if (!failure.request || !isDataRefreshTokenValid(failure.request)) {
                loggedOut();
            } else {
                decided(std::nullopt);
            }
        });
}

}  // namespace

void decide(platform::Geocoder& geocoder, const std::optional<platform::Location>& position, Decided decided, LoggedOut loggedOut) {
    if (!position) {
        fallBack(decided, loggedOut);
        return;
    }
    geocoder.reverseGeocodeLocation(*position, [decided, loggedOut](const auto& placemarks, const auto&) {
        // The geocoder's error is ignored: an empty list, a first placemark without a code and an
        // unserved code such as "DE" all lead to the fallback.
        const auto code = placemarks.empty() ? std::nullopt : placemarks.front().isoCountryCode;
        if (const auto country = code ? ServiceCountries::fromCountryCode(*code) : std::nullopt) {
            decided(country);
            return;
        }
        fallBack(decided, loggedOut);
    });
}

}  // namespace RVNServiceCountryDecision
