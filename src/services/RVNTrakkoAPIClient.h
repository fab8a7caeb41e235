#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "notifications/GeofencingPackage.h"
#include "platform/AliveGuard.h"
#include "platform/net/Error.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpSession.h"
#include "platform/net/HttpTask.h"
#include "services/TrakkoAnswers.h"
#include "sharing/RVNShareType.h"

namespace platform {
class MainQueue;
}

// The one client of the carrier's tracking service: push registration, share checks and
// sends, the geofence list and its validity check. Its base address is "trakkoURL" followed by
// "/api/receive"; paths that start with "/" replace the whole base path. Each operation sets
// the client's headers just before it sends. Use it on the main thread; every continuation runs
// there, posted.
class RVNTrakkoAPIClient {
public:
    using Success = std::function<void()>;
    // The failed request (or none) and its error (or none when the identity client had no
    // token to refresh).
    using ValidationFailure = std::function<void(const platform::HttpTaskPtr& requestOrNone,
                                                 const std::optional<platform::Error>& error)>;
    using RequestFailure =
        std::function<void(const platform::HttpTaskPtr& requestOrNone, const platform::Error& error)>;
    using ShareCheckSuccess = std::function<void(bool found, RVNShareType shareType)>;
    using ShareSendSuccess = std::function<void(bool ok)>;
    using JsonSuccess = std::function<void(const nlohmann::json& value)>;
    using PackagesSuccess = std::function<void(const std::vector<GeofencingPackage>& packages)>;
    using MessageSuccess = std::function<void(const std::string& message)>;
    // Records an analytics sharing action (its action key and label).
    using SharingActionRecorder = std::function<void(const std::string& actionKey, const std::string& label)>;
    using Texts = std::optional<std::vector<std::string>>;

    static constexpr const char* basePath = "/api/receive";
    static constexpr const char* registerPath = "push/register.json";
    static constexpr const char* unregisterPath = "push/unregister.json";
    static constexpr const char* shareCheckPath = "/api/receive/share/check/v1.json";
    static constexpr const char* shareSendPath = "/api/receive/share/send/v1.json";
    static constexpr const char* geofenceListPath = "/api/receive/locations/list.json";
    static constexpr const char* geofenceValidityPath = "/api/receive/locations/valid.json";
    static constexpr const char* deviceType = "ios";

    static constexpr const char* sharingSMSAction = TrakkoAnswers::sharingSMSAction;
    static constexpr const char* sharingEmailAction = TrakkoAnswers::sharingEmailAction;
    static constexpr const char* sharingAppAction = TrakkoAnswers::sharingAppAction;

    // trakkoURL: the service's address, without the "/api/receive" of the base.
    RVNTrakkoAPIClient(platform::MainQueue& queue, std::string trakkoURL);
    ~RVNTrakkoAPIClient();
    RVNTrakkoAPIClient(const RVNTrakkoAPIClient&) = delete;
    RVNTrakkoAPIClient& operator=(const RVNTrakkoAPIClient&) = delete;

    // The current environment's client on the build setting "trakkoURL", created on first call.
    static RVNTrakkoAPIClient& sharedClient();

    // Validates the tokens, registers the push token and, on success, stores the push flag
    // as "isPushActivated". Failures of either step go to the remote error log and to failure.
    void startRegisterPushIDWithDeviceID(const std::string& deviceID, const std::string& lang,
                                         const std::string& appType, bool push, bool geo,
                                         Success success, ValidationFailure failure);
    // Fire and forget; a failure goes to the remote error log.
    void startUnregisterPushWithAuthorizationHeader(const std::string& authorizationHeader,
                                                    const std::string& deviceID);

    // Whether the recipients are known, and how the service would reach them. An answer that
    // is not a JSON object counts as not found.
    void startQueryingIfEmailsAreRegistered(const Texts& emails, const Texts& phoneNumbers,
                                            const std::string& consignmentID,
                                            const std::string& authorizationHeader,
                                            ShareCheckSuccess success, RequestFailure failure);
    // Sends a share; failure gets no request. The answer's method is recorded as a sharing
    // action.
    void startSharingToEmails(const Texts& emails, const Texts& phoneNumbers, const std::string& consignmentID,
                              const std::optional<std::string>& text, const std::string& authorizationHeader,
                              ShareSendSuccess success, RequestFailure failure);

    // GET of a path with the parameters as query; carries the "Authorization" the client holds.
    void getJsonPath(const std::string& path, const nlohmann::ordered_json& parameters, JsonSuccess success,
                     RequestFailure failure);
    // The same read with a fresh "Authorization" when a token is stored; otherwise, for a user
    // who is not logged in, of the path's logged-out form: extension removed, then "/", the
    // stored location user key as one path segment, and ".json". Without a stored key nothing
    // is sent and failure gets (none, bad URL).
    void getJsonPathWithOptionalValidation(const std::string& path, const nlohmann::ordered_json& parameters,
                                           JsonSuccess success, ValidationFailure failure);
    // POST of the parameters as a JSON object.
    void postJsonPath(const std::string& path, const nlohmann::ordered_json& parameters, JsonSuccess success,
                      RequestFailure failure);

    // The geofence list; success only for a list of objects (the usable ones become packages).
    // failure, when given, hears of a request that failed or an answer of another shape.
    void getGeofencingPackagesWithSuccess(PackagesSuccess success, std::function<void()> failure = {});
    // The message of a reminder that is still valid; nothing is called otherwise.
    void validateShowingFencingNotificationWithGeofencingPackage(const GeofencingPackage& package,
                                                                 MessageSuccess success);

    // Where sharing actions go (the analytics layer); none records nothing.
    void setSharingActionRecorder(SharingActionRecorder recorder) { sharingActionRecorder_ = std::move(recorder); }

    // The headers the last operation set.
    const platform::HttpHeaders& headers() const { return headers_; }
    const std::string& trakkoURL() const { return trakkoURL_; }

private:
    void sendRegistration(const nlohmann::ordered_json& members, const std::string& authorizationHeader,
                          bool push, Success success, ValidationFailure failure);
    void setFormHeaders(const std::optional<std::string>& authorization);
    // Sends the request with the headers the operation set; success gets the parsed answer.
    void sendForJson(platform::HttpSession::Request request, JsonSuccess success, RequestFailure failure);
    void recordSharingAction(const nlohmann::json& answer) const;
    void failLater(const std::string& path, ValidationFailure failure);
    // Wraps a continuation so that it does nothing once the client is gone.
    template <class Call>
    auto guarded(Call call) const;

    platform::MainQueue& queue_;
    std::string trakkoURL_;
    platform::HttpSession session_;
    platform::HttpHeaders headers_;
    SharingActionRecorder sharingActionRecorder_;
    platform::AliveGuard alive_;
};
