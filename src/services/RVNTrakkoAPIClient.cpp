/*
 * Turns push registration, sharing and geofence calls into HTTP requests on one session and passes
 * the answers, mostly read through TrakkoAnswers, to the caller's continuations. Most operations
 * fill the shared headers_ and copy it into their request in the same run of code, so those two
 * steps must stay together. Registration, and optional-validation reads with a stored token, first
 * go through RVNOAuthClient and set "Authorization" in its continuation. Continuations that use
 * the client itself are wrapped by guarded; the others work on captured values and static services
 * and need no wrapper.
 */
#include "services/RVNTrakkoAPIClient.h"

#include "app/AnalyticsEvents.h"
#include "app/BuildSettings.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Environment.h"
#include "platform/MainQueue.h"
#include "platform/StringFormat.h"
#include "platform/net/HttpBody.h"
#include "services/DebugLog.h"
#include "services/LocationUserPath.h"
#include "services/RVNSharedErrorLogger.h"
#include "services/TrakkoAnswers.h"

namespace {

// These names go to the debug log when an operation starts. The register and unregister names also
// open the lines that logFailure sends to the remote error log, so changing one changes what is
// logged there.
constexpr const char* registerName =
    "RVNTrakkoAPIClient startRegisterPushIDWithDeviceID:lang:appType:push:geo:success:failure:";
constexpr const char* unregisterName = "RVNTrakkoAPIClient startUnregisterPushWithAuthorizationHeader:deviceID:";
constexpr const char* shareCheckName =
    "RVNTrakkoAPIClient startQueryingIfEmailsAreRegistered:phoneNumbers:consignmentID:authorizationHeader:"
    "success:failure:";
constexpr const char* shareSendName =
    "RVNTrakkoAPIClient startSharingToEmails:phoneNumbers:consignmentID:text:authorizationHeader:success:failure:";

constexpr const char* authorizationField = "Authorization";
constexpr const char* acceptField = "Accept";
constexpr const char* contentTypeField = "Content-Type";
constexpr const char* jsonAccept = "application/json";
constexpr const char* jsonContentType = "application/json; charset=UTF-8";
// Matches the long that statusCode returns; the two have to change together.
constexpr const char* statusFormat = "%ld";
constexpr const char* noLocationUserReason = "no location user key is stored for a user who is not logged in";

// Request members.
constexpr const char* pushMember = "push";
constexpr const char* geoMember = "geo";
constexpr const char* deviceIdMember = "deviceId";
constexpr const char* languageMember = "language";
constexpr const char* appTypeMember = "appType";
constexpr const char* deviceTypeMember = "deviceType";
constexpr const char* phoneNumberMember = "phoneNumber";
constexpr const char* emailMember = "email";
constexpr const char* textMember = "text";
constexpr const char* packageIdMember = "packageId";
constexpr const char* successMember = "success";

// The response status of a failed exchange; 0 when no answer came.
long statusCode(const platform::HttpTaskPtr& task, const std::optional<platform::Error>& error) {
    // The task may be null, for example when validation failed without a request. A response wins
    // over the error: only without one does the error's own status count, and with neither the
    // result is 0.
    if (task && task->response() != nullptr) return task->response()->statusCode;
    return error ? error->statusCode : 0;
}

// An empty reason becomes an absent one, so that logErrorStrings leaves the part out instead of
// adding a lone blank.
std::optional<std::string> failureReason(const std::optional<platform::Error>& error) {
    if (!error || error->failureReason.empty()) return std::nullopt;
    return error->failureReason;
}

// Shared by both steps of registration and by unregistering. With status 401 and the reason
// "expired" the line is the operation name, then "401", then "expired"; without a response or an
// error the status part is "0".
void logFailure(const char* operation, const platform::HttpTaskPtr& task,
                const std::optional<platform::Error>& error) {
    RVNSharedErrorLogger::logErrorStrings(
        operation, platform::stringWithFormat(statusFormat, {statusCode(task, error)}), failureReason(error));
}

// The share members; lists only when given, and the text only when given.
nlohmann::ordered_json shareMembers(const RVNTrakkoAPIClient::Texts& emails,
                                    const RVNTrakkoAPIClient::Texts& phoneNumbers, const std::string& consignmentID,
                                    const std::optional<std::string>& text) {
    // An ordered object keeps the members as inserted: phoneNumber, email, text, packageId. A list
    // that is given but empty is still added, as only an absent one is skipped.
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    if (phoneNumbers) members[phoneNumberMember] = *phoneNumbers;
    if (emails) members[emailMember] = *emails;
    if (text) members[textMember] = *text;
    members[packageIdMember] = consignmentID;
    return members;
}

nlohmann::ordered_json validityMembers(const GeofencingPackage& package) {
    // Starts as an array so that a package without user keys sends an empty list and not null.
    // Each key becomes an object of one member, so keys "a" and "b" give two objects in the
    // package's order.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const auto& key : package.packageUserKeys()) keys.push_back({{GeofencingPackage::userKeyKey, key}});
    return {{GeofencingPackage::packageUserKeysKey, std::move(keys)},
            {GeofencingPackage::locationIdKey, package.locationId()}};
}

// The register and unregister paths have no leading "/" and rely on this base. The share and
// geofence paths start with "/" and so spell out "/api/receive" themselves.
platform::HttpSession::Options sessionOptions(const std::string& trakkoURL) {
    platform::HttpSession::Options options;
    options.baseAddress = trakkoURL + RVNTrakkoAPIClient::basePath;
    return options;
}

}  // namespace

// The alive token is taken when the continuation is wrapped and tested when it runs. The return
// type is deduced, so this definition has to stay above the first use of guarded.
template <class Call>
auto RVNTrakkoAPIClient::guarded(Call call) const {
    return [alive = alive_.token(), call = std::move(call)](auto&&... arguments) {
        // Has to come before the call, because the wrapped continuations hold a plain pointer to
        // the client. Once the client is gone the answer is dropped, and neither success nor
        // failure hears of it.
        if (alive.expired()) return;
        call(std::forward<decltype(arguments)>(arguments)...);
    };
}

// The options are built from the member trakkoURL_, as the parameter has been moved from by then.
// This depends on trakkoURL_ being declared before session_, since members are initialised in
// declaration order.
RVNTrakkoAPIClient::RVNTrakkoAPIClient(platform::MainQueue& queue, std::string trakkoURL)
    : queue_(queue), trakkoURL_(std::move(trakkoURL)), session_(queue, sessionOptions(trakkoURL_)) {}

RVNTrakkoAPIClient::~RVNTrakkoAPIClient() = default;

RVNTrakkoAPIClient& RVNTrakkoAPIClient::sharedClient() {
    auto& environment = platform::Environment::current();
    return environment.shared<RVNTrakkoAPIClient>([&environment] {
        auto client = std::make_unique<RVNTrakkoAPIClient>(
            environment.mainQueue(), BuildSettings::required(BuildSettings::trakkoURL));
        // Connected before the client is handed out, so the first share already has a recorder. A
        // client built directly through the constructor records nothing until one is set.
        client->setSharingActionRecorder(rvn_trackSharingEventWithAction);
        return client;
    });
}

// Replaces the whole header set, so no field of an earlier operation survives. Without an
// authorization the request goes out with no "Authorization" field.
void RVNTrakkoAPIClient::setFormHeaders(const std::optional<std::string>& authorization) {
    headers_ = {{contentTypeField, platform::HttpBody::formType}, {acceptField, jsonAccept}};
    if (authorization) headers_.set(authorizationField, *authorization);
}

// Push registration.

void RVNTrakkoAPIClient::startRegisterPushIDWithDeviceID(const std::string& deviceID, const std::string& lang,
                                                         const std::string& appType, bool push, bool geo,
                                                         Success success, ValidationFailure failure) {
    RVN_DLOG("%@", registerName);
    // The two flags are sent as text in different forms: push true and geo false give push "true"
    // and geo "0".
    nlohmann::ordered_json members = {{pushMember, push ? "true" : "false"},
                                      {geoMember, geo ? "1" : "0"},
                                      {deviceIdMember, deviceID},
                                      {languageMember, lang},
                                      {appTypeMember, appType},
                                      {deviceTypeMember, deviceType}};
    // The members are moved into the continuation, while success and failure are copied: failure
    // is needed by both continuations, and just one of the two steps reports it. The failure
    // continuation does not use the client, so it is not guarded.
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        guarded([this, members = std::move(members), push, success, failure](const std::string& header) {
            sendRegistration(members, header, push, success, failure);
        }),
        [failure](const RVNAuthFailure& reason) {
            logFailure(registerName, reason.request, reason.error);
            if (failure) failure(reason.request, reason.error);
        });
}

void RVNTrakkoAPIClient::sendRegistration(const nlohmann::ordered_json& members,
                                          const std::string& authorizationHeader, bool push, Success success,
                                          ValidationFailure failure) {
    // Set here and not before validation, because another operation may have replaced headers_
    // while the tokens were being checked.
    setFormHeaders(authorizationHeader);
    auto request = platform::HttpSession::Request::post(registerPath, platform::HttpBody::form(members));
    request.headers = headers_;
    session_.send(
        std::move(request),
        [push, success = std::move(success)](const platform::HttpTaskPtr&, const std::string&) {
            // Stored before success is called, so that success already reads the new setting. A
            // failed registration leaves the stored flag as it was.
            SettingsStore::rvn_setIsPushActivated(push);
            if (success) success();
        },
        [failure = std::move(failure)](const platform::HttpTaskPtr& request, const platform::Error& error) {
            logFailure(registerName, request, error);
            if (failure) failure(request, error);
        });
}

// Uses the header it is given and validates no tokens. The stored push flag is not changed here,
// whether the request succeeds or fails.
void RVNTrakkoAPIClient::startUnregisterPushWithAuthorizationHeader(const std::string& authorizationHeader,
                                                                    const std::string& deviceID) {
    RVN_DLOG("%@", unregisterName);
    setFormHeaders(authorizationHeader);
    const nlohmann::ordered_json members = {{deviceTypeMember, deviceType}, {deviceIdMember, deviceID}};
    auto request = platform::HttpSession::Request::post(unregisterPath, platform::HttpBody::form(members));
    request.headers = headers_;
    session_.send(
        std::move(request), [](const platform::HttpTaskPtr&, const std::string&) {},
        [](const platform::HttpTaskPtr& request, const platform::Error& error) {
            logFailure(unregisterName, request, error);
        });
}

// Sharing.

void RVNTrakkoAPIClient::startQueryingIfEmailsAreRegistered(const Texts& emails, const Texts& phoneNumbers,
                                                            const std::string& consignmentID,
                                                            const std::string& authorizationHeader,
                                                            ShareCheckSuccess success, RequestFailure failure) {
    RVN_DLOG("%@", shareCheckName);
    // A fresh set, so a "Content-Type" left by an earlier operation is not carried over. Both
    // fields stay in headers_ afterwards, and a later getJsonPath would send this "Authorization"
    // again.
    headers_ = {{acceptField, jsonAccept}, {authorizationField, authorizationHeader}};
    auto request = platform::HttpSession::Request::post(
        shareCheckPath, platform::HttpBody::form(shareMembers(emails, phoneNumbers, consignmentID, std::nullopt)));
    request.headers = headers_;
    session_.send(
        std::move(request),
        [success = std::move(success)](const platform::HttpTaskPtr&, const std::string& body) {
            // The body is taken as raw text, so one that does not parse reaches success as (false,
            // none) and does not go to failure.
            const auto answer = TrakkoAnswers::shareCheck(body);
            if (success) success(answer.found, answer.shareType);
        },
        std::move(failure));
}

void RVNTrakkoAPIClient::startSharingToEmails(const Texts& emails, const Texts& phoneNumbers,
                                              const std::string& consignmentID,
                                              const std::optional<std::string>& text,
                                              const std::string& authorizationHeader, ShareSendSuccess success,
                                              RequestFailure failure) {
    RVN_DLOG("%@", shareSendName);
    // Built as text and sent with headers of its own: the shared headers stay as they are.
    auto request = platform::HttpSession::Request::post(
        trakkoURL_ + shareSendPath,
        platform::HttpBody::form(shareMembers(emails, phoneNumbers, consignmentID, text),
                                 platform::FormEncoding::Lists::bareNames));
    // Holds one field and is not copied from headers_, so a getJsonPath after a share does not
    // pick up this authorization.
    request.headers = {{authorizationField, authorizationHeader}};
    // Guarded because recording reads the client's recorder. The action is recorded before success
    // runs and whatever the "success" flag says; an answer with that flag false or missing still
    // calls success, with false.
    session_.sendForJson(
        std::move(request),
        guarded([this, success = std::move(success)](const platform::HttpTaskPtr&, const nlohmann::json& answer) {
            recordSharingAction(answer);
            if (success) success(TrakkoAnswers::flag(answer, successMember));
        }),
        [failure = std::move(failure)](const platform::HttpTaskPtr&, const platform::Error& error) {
            if (failure) failure(nullptr, error);
        });
}

void RVNTrakkoAPIClient::recordSharingAction(const nlohmann::json& answer) const {
    // A method without a sharing action, such as "push", records nothing. The label is left empty.
    const auto action = TrakkoAnswers::sharingAction(answer);
    if (action && sharingActionRecorder_) sharingActionRecorder_(*action, std::string());
}

// JSON reads and posts.

void RVNTrakkoAPIClient::getJsonPath(const std::string& path, const nlohmann::ordered_json& parameters,
                                     JsonSuccess success, RequestFailure failure) {
    // Carries over the "Authorization" held from before and drops the other fields. A caller that
    // wants none, or a fresh one, has to arrange that first, as getJsonPathWithOptionalValidation
    // does.
    setFormHeaders(headers_.value(authorizationField));
    auto request = platform::HttpSession::Request::get(path, parameters);
    sendForJson(std::move(request), std::move(success), std::move(failure));
}

void RVNTrakkoAPIClient::sendForJson(platform::HttpSession::Request request, JsonSuccess success,
                                     RequestFailure failure) {
    // Copies headers_ at this moment, so the caller must have set it just before. Later changes to
    // headers_ do not reach this request.
    request.headers = headers_;
    session_.sendForJson(
        std::move(request),
        [success = std::move(success)](const platform::HttpTaskPtr&, const nlohmann::json& value) {
            if (success) success(value);
        },
        std::move(failure));
}

void RVNTrakkoAPIClient::getJsonPathWithOptionalValidation(const std::string& path,
                                                           const nlohmann::ordered_json& parameters,
                                                           JsonSuccess success, ValidationFailure failure) {
    // Removes what an earlier operation left behind; otherwise getJsonPath would send it with the
    // logged-out read below.
    headers_.remove(authorizationField);
    // Adapts the caller's failure, which takes an optional error, to the form the read expects. It
    // holds a copy, so failure itself can still be used for validation or for failLater.
    RequestFailure readFailure = [failure](const platform::HttpTaskPtr& request, const platform::Error& error) {
        if (failure) failure(request, error);
    };
    if (RVNOAuthTokenStore::oAuthToken()) {
        RVNOAuthClient::sharedClient().validateTokensWithSuccess(
            guarded([this, path, parameters, success, readFailure](const std::string& header) {
                headers_.set(authorizationField, header);
                getJsonPath(path, parameters, success, readFailure);
            }),
            [failure](const RVNAuthFailure& reason) {
                if (failure) failure(reason.request, reason.error);
            });
        // With a stored token the logged-out form is not tried, even when validation fails; that
        // failure goes to the caller.
        return;
    }
    const auto key = SettingsStore::locationUserKey();
    if (!key || key->empty()) {
        failLater(path, std::move(failure));
        return;
    }
    // With the key "k1", "/api/receive/locations/list.json" is read as
    // "/api/receive/locations/list/k1.json".
    getJsonPath(locationUserPath(path, *key), parameters, std::move(success), std::move(readFailure));
}

// Posted and not called directly, so the caller gets its failure after its own call has returned,
// as with a real request. The closure holds the error and the callback but not the client.
void RVNTrakkoAPIClient::failLater(const std::string& path, ValidationFailure failure) {
    queue_.post([error = platform::Error::url(platform::URLErrorCode::badURL, path, noLocationUserReason),
                 failure = std::move(failure)] {
        if (failure) failure(nullptr, error);
    });
}

void RVNTrakkoAPIClient::postJsonPath(const std::string& path, const nlohmann::ordered_json& parameters,
                                      JsonSuccess success, RequestFailure failure) {
    // The set has no "Authorization", and one held from before is lost: a getJsonPath right after
    // this goes out without it.
    headers_ = {{contentTypeField, jsonContentType}};
    auto request = platform::HttpSession::Request::post(path, platform::HttpBody::json(parameters));
    sendForJson(std::move(request), std::move(success), std::move(failure));
}

// Geofencing.

void RVNTrakkoAPIClient::getGeofencingPackagesWithSuccess(PackagesSuccess success, std::function<void()> failure) {
    getJsonPathWithOptionalValidation(
        geofenceListPath, nullptr,
        [success = std::move(success), failure](const nlohmann::json& value) {
            // An empty list is a success with no packages, while an answer of the wrong shape
            // calls failure although the request itself went through.
            auto packages = TrakkoAnswers::geofencingPackages(value);
            if (packages && success) success(*packages);
            if (!packages && failure) failure();
        },
        [failure](const platform::HttpTaskPtr&, const std::optional<platform::Error>&) {
            if (failure) failure();
        });
}

void RVNTrakkoAPIClient::validateShowingFencingNotificationWithGeofencingPackage(const GeofencingPackage& package,
                                                                                 MessageSuccess success) {
    postJsonPath(
        geofenceValidityPath, validityMembers(package),
        [success = std::move(success)](const nlohmann::json& value) {
            // An answer that is not valid, or has no message, ends here in silence, just as a
            // failed request does below. A caller must not wait for a reply.
            auto message = TrakkoAnswers::validReminderMessage(value);
            if (message && success) success(*message);
        },
        [](const platform::HttpTaskPtr&, const platform::Error&) {});
}
