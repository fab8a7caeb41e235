#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/MainQueue.h"
#include "platform/net/Error.h"
#include "platform/net/HttpAnswer.h"
#include "platform/net/HttpBody.h"
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpTask.h"
#include "platform/net/Url.h"

namespace platform {

class CookieStore;
class CurlWorker;

// HTTP client with a base address. Requests run on one worker thread; every continuation
// runs on the main queue, posted, never from inside the call that started the request.
// Use it from the main thread; the queue and the cookie store must outlive it. Destroying it
// cancels what is outstanding (those failures are posted too).
class HttpSession {
public:
    struct Options {
        // Relative addresses resolve against it; a base whose path does not end in "/" gets
        // one, so "a/b" resolves below the path and "/a/b" against the host.
        std::optional<std::string> baseAddress;
        double timeoutSeconds = 60;  // a request's own, or this; RequestTimeLimit may cap both
        std::size_t maxResponseBytes = 16 * 1024 * 1024;
        // PEM file of trust anchors added to the system's (a test environment's authority).
        // Certificates and host names are always verified.
        std::string extraCaFile;
        // Sends its matching cookies and keeps every Set-Cookie answered; none by default.
        CookieStore* cookieStore = nullptr;
        std::string userAgent;
    };

    struct Request {
        std::string method = "GET";
        std::string address;           // relative to the base address, or absolute
        nlohmann::ordered_json query;  // an object, form-encoded onto the address
        std::optional<HttpBody> body;
        HttpHeaders headers;  // over the default headers
        std::optional<double> timeoutSeconds;
        // When false, a 3xx answer comes back as it is, to the success continuation.
        bool followRedirects = true;
        // When true, every HTTP status goes to the success continuation.
        bool acceptAnyStatus = false;

        static Request get(std::string address, nlohmann::ordered_json query = nullptr);
        static Request post(std::string address, HttpBody body);
    };

    // The task is none when the request could not even be built (a bad address).
    using Failure = std::function<void(const HttpTaskPtr& taskOrNone, const Error& error)>;
    using DataSuccess = std::function<void(const HttpTaskPtr& task, const std::string& body)>;
    using JsonSuccess = std::function<void(const HttpTaskPtr& task, const nlohmann::json& value)>;

    HttpSession(MainQueue& queue, Options options);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    const std::optional<Url>& baseUrl() const { return baseUrl_; }
    const Options& options() const { return options_; }

    void setDefaultHeader(const std::string& name, const std::string& value);
    void removeDefaultHeader(const std::string& name);
    const HttpHeaders& defaultHeaders() const { return defaultHeaders_; }

    // Hands the body bytes to success (status 200..299 unless the request says otherwise).
    // Returns the task, or none when the request could not be built.
    HttpTaskPtr send(Request request, DataSuccess success, Failure failure);
    // Parses the body as JSON (any value; an empty body is null). A body that does not
    // parse fails with 3840 and keeps the answer.
    HttpTaskPtr sendForJson(Request request, JsonSuccess success, Failure failure);

    // The request that would go out for a description, or the error that stops it.
    std::variant<HttpRequest, Error> build(const Request& request) const;

    static std::optional<Url> normalisedBase(std::string_view address);

private:
    // Runs on the worker (or, for a request that could not be built, on the main queue).
    using Decode = std::function<MainQueue::Task(const HttpTaskPtr& task, HttpAnswer answer)>;
    HttpTaskPtr start(const Request& request, Decode decode);
    // An answer the request's status and redirect rules accept, decoded on the worker; the
    // others go to the failure.
    using Accepted = std::function<MainQueue::Task(const HttpTaskPtr& task, HttpResponse response,
                                                   const Failure& failure)>;
    HttpTaskPtr startChecked(const Request& request, Failure failure, Accepted accepted);
    std::optional<Url> addressOf(const Request& request) const;
    HttpHeaders headersFor(const Request& request, const Url& url) const;
    static MainQueue::Task failureCall(const HttpTaskPtr& task, std::optional<HttpResponse> response,
                                       Error error, Failure failure);
    static MainQueue::Task successCall(const HttpTaskPtr& task, HttpResponse response,
                                       std::function<void(const HttpTaskPtr&)> call);

    MainQueue& queue_;
    Options options_;
    std::optional<Url> baseUrl_;
    HttpHeaders defaultHeaders_;
    std::uint64_t nextIdentifier_ = 1;
    std::shared_ptr<CurlWorker> worker_;
};

}  // namespace platform
