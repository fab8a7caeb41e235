/*
 * Runs each request in two steps: the identity client supplies an authorization header, then the
 * tracking client sends the request with it. A failure in either step is turned into the same
 * single flag, whether the refresh token is still usable, so callers handle one kind of failure.
 * Empty callbacks are allowed and skipped.
 */
#include "sharing/RVNConsignmentSharer.h"

#include "auth/RVNOAuthClient.h"
#include "auth/RefreshTokenValidity.h"
#include "services/RVNTrakkoAPIClient.h"
#include "sharing/SharingTextClassification.h"

namespace {

// The identity client's failure: no request (no token) means there is no refresh token to use.
auto validationFailure(RVNConsignmentSharer::Failure failure) {
    return [failure = std::move(failure)](const RVNAuthFailure& reason) {
        // The null test must come first: without a request the result is false, and the validity
        // check isn't asked.
        if (failure) failure(reason.request != nullptr && isDataRefreshTokenValid(reason.request));
    };
}

// The tracking service's failure. A failed send hands over no request; its failure says
// nothing about the refresh token, which stays valid.
auto serviceFailure(RVNConsignmentSharer::Failure failure) {
    return [failure = std::move(failure)](const platform::HttpTaskPtr& request, const platform::Error&) {
        if (failure) failure(isDataRefreshTokenValid(request));
    };
}

}  // namespace

void RVNConsignmentSharer::isEmailsRegistered(const Texts& emails, const Texts& phoneNumbers,
                                              CheckSuccess success, Failure failure) const {
    // The lists and the tracking number are copied into the closure, as the reply may come after
    // the caller's arguments, or this sharer, are gone.
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [emails, phoneNumbers, id = consignemntID_, success, failure](const std::string& header) {
            RVNTrakkoAPIClient::sharedClient().startQueryingIfEmailsAreRegistered(
                emails, phoneNumbers, id, header,
                [success](bool found, RVNShareType type) {
                    if (success) success(found, type);
                },
                serviceFailure(failure));
        },
        validationFailure(failure));
}

// The service's own yes or no arrives through success, so ok can be false there; failure is for a
// token or request that failed.
void RVNConsignmentSharer::shareToEmails(const Texts& emails, const Texts& phoneNumbers, const std::string& text,
                                         SendSuccess success, Failure failure) const {
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [emails, phoneNumbers, text, id = consignemntID_, success, failure](const std::string& header) {
            RVNTrakkoAPIClient::sharedClient().startSharingToEmails(
                emails, phoneNumbers, id, text, header,
                [success](bool ok) {
                    if (success) success(ok);
                },
                serviceFailure(failure));
        },
        validationFailure(failure));
}

void RVNConsignmentSharer::shareToContactInfo(const RVNExpandedContactInfo& info, const std::string& text,
                                              SendSuccess success, Failure failure) const {
    // The contact's name plays no part in the request; only the value is used.
    const auto [emails, phones] = listsForValue(info.contactValue);
    shareToEmails(emails, phones, text, std::move(success), std::move(failure));
}

std::pair<RVNConsignmentSharer::Texts, RVNConsignmentSharer::Texts> RVNConsignmentSharer::listsForValue(
    const std::string& value) {
    // Exactly one list is set, the other being nullopt rather than empty: "a@b" gives ({"a@b"},
    // nullopt) and "12345678" gives (nullopt, {"12345678"}).
    if (rvn_isMailValue(value)) return {std::vector<std::string>{value}, std::nullopt};
    return {std::nullopt, std::vector<std::string>{value}};
}
