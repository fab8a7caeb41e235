/*
 * Turns a caller's request into an HttpRequest, hands it to the CurlWorker and brings the outcome
 * back as a call on the main queue. Both send functions go through startChecked, which sorts
 * failures from accepted answers, and then start, which builds and submits. The decode functions
 * run on the worker for submitted jobs and return a task; the caller's handlers run inside that
 * task. Default headers and options are read when a request starts.
 */
#include "platform/net/HttpSession.h"

#include <algorithm>

#include "platform/JsonReader.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlWorker.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/RequestInterception.h"

namespace platform {
namespace {

// The letters, digits and punctuation that HTTP permits in a token, the form of both methods and
// field names.
bool isTokenChar(char c) {
    static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           extra.find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar); }

// A line break in a field value would start a field (or a request) of the sender's choosing.
bool isSafeValue(std::string_view text) {
    // The length 3 is given explicitly because the literal contains a zero character, at which a
    // length taken from the pointer would stop.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Stops at the first field that fails and names it in the failure reason, without its value.
std::optional<Error> headerProblem(const HttpHeaders& headers, const Url& url) {
    for (const auto& [name, value] : headers.fields()) {
        if (!isToken(name) || !isSafeValue(value)) {
            return Error::url(URLErrorCode::unknown, url.string(), "the header field \"" + name + "\" cannot be sent");
        }
    }
    return std::nullopt;
}

// True for an empty body as well, since all_of holds for an empty range.
bool isBlank(const std::string& body) {
    return std::all_of(body.begin(), body.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The body's JSON value, or the parser's message.
std::variant<nlohmann::json, std::string> parseJson(const std::string& body) {
    // An answer without content, such as a 204, thus reaches the JSON success handler as null
    // rather than as a parse error.
    if (isBlank(body)) return nlohmann::json(nullptr);
    return JsonReader::read(body);
}

}  // namespace

HttpSession::Request HttpSession::Request::get(std::string address, nlohmann::ordered_json query) {
    Request request;
    request.address = std::move(address);
    request.query = std::move(query);
    return request;
}

HttpSession::Request HttpSession::Request::post(std::string address, HttpBody body) {
    Request request;
    request.method = "POST";
    request.address = std::move(address);
    request.body = std::move(body);
    return request;
}

// By the usual rules of URL resolution a relative address replaces everything after the last
// slash. With the base path "/v1", "users" would become "/users"; with "/v1/" it becomes
// "/v1/users".
std::optional<Url> HttpSession::normalisedBase(std::string_view address) {
    auto url = Url::parse(address);
    if (!url || url->path().ends_with('/')) return url;
    return url->withPath(url->path() + "/");
}

// The queue is held by reference and the cookie store by plain pointer, so both must outlive the
// session and its worker.
HttpSession::HttpSession(MainQueue& queue, Options options) : queue_(queue), options_(std::move(options)) {
    if (options_.baseAddress) baseUrl_ = normalisedBase(*options_.baseAddress);
    worker_ = std::make_shared<CurlWorker>(
        queue_, CurlWorker::Settings{options_.maxResponseBytes, options_.extraCaFile, options_.cookieStore});
}

// The stop is explicit because the worker is shared: each HttpTask is given worker_ too, so
// dropping this reference need not end the thread.
HttpSession::~HttpSession() { worker_->stop(); }

void HttpSession::setDefaultHeader(const std::string& name, const std::string& value) {
    defaultHeaders_.set(name, value);
}

void HttpSession::removeDefaultHeader(const std::string& name) { defaultHeaders_.remove(name); }

// Without a base the request's address has to be complete in itself.
std::optional<Url> HttpSession::addressOf(const Request& request) const {
    if (baseUrl_) return baseUrl_->resolved(request.address);
    return Url::parse(request.address);
}

// Precedence runs from the request's own fields over the session defaults to the values filled in
// below. Those are added only when the name is absent, so a caller can override the user agent,
// content type or cookies.
HttpHeaders HttpSession::headersFor(const Request& request, const Url& url) const {
    HttpHeaders headers = defaultHeaders_;
    headers.merge(request.headers);
    if (!options_.userAgent.empty() && !headers.contains("User-Agent")) headers.set("User-Agent", options_.userAgent);
    if (request.body && !request.body->contentType.empty() && !headers.contains("Content-Type")) {
        headers.set("Content-Type", request.body->contentType);
    }
    if (options_.cookieStore != nullptr && !headers.contains("Cookie")) {
        if (auto cookies = options_.cookieStore->cookieHeaderFor(url)) headers.set("Cookie", *cookies);
    }
    return headers;
}

// Checks run from the address to the headers and the first problem is returned. The query is
// appended before the headers are made, so the cookie lookup sees the final address.
std::variant<HttpRequest, Error> HttpSession::build(const Request& request) const {
    auto url = addressOf(request);
    if (!url) return Error::url(URLErrorCode::badURL, request.address, "the address could not be read");
    if (url->scheme() != "http" && url->scheme() != "https") {
        return Error::url(URLErrorCode::unsupportedURL, url->string());
    }
    if (!isToken(request.method)) return Error::url(URLErrorCode::unknown, url->string(), "the method cannot be sent");
    if (request.query.is_object() && !request.query.empty()) {
        url = url->appendingQuery(FormEncoding::encode(request.query));
    }
    HttpHeaders headers = headersFor(request, *url);
    // Checked after merging, so default fields and stored cookies are covered along with the
    // request's own.
    if (auto problem = headerProblem(headers, *url)) return *problem;
    return HttpRequest{request.method, *url, std::move(headers), request.body ? request.body->bytes : std::string()};
}

HttpTaskPtr HttpSession::send(Request request, DataSuccess success, Failure failure) {
    return startChecked(request, std::move(failure),
                        [success = std::move(success)](const HttpTaskPtr& task,
                                                       HttpResponse response, const Failure&) {
                            return successCall(
                                task, std::move(response), [success](const HttpTaskPtr& finished) {
                                    // successCall has already passed the response to finish, so
                                    // the body can be read back from the task.
                                    if (success) success(finished, finished->response()->body);
                                });
                        });
}

HttpTaskPtr HttpSession::sendForJson(Request request, JsonSuccess success, Failure failure) {
    return startChecked(
        request, std::move(failure),
        [success = std::move(success)](const HttpTaskPtr& task, HttpResponse response,
                                       const Failure& failure) {
            // Parsing happens here in the decode step, on the worker, so a large body does not
            // hold up the main queue.
            auto parsed = parseJson(response.body);
            if (auto* message = std::get_if<std::string>(&parsed)) {
                // The error copies what it needs from the response before the next statement moves
                // the response away.
                Error error = Error::jsonParse(*message, response.url.string(), response.statusCode,
                                               response.body);
                return failureCall(task, std::move(response), std::move(error), failure);
            }
            return successCall(task, std::move(response),
                               [success, value = std::get<nlohmann::json>(std::move(parsed))](
                                   const HttpTaskPtr& finished) {
                                   if (success) success(finished, value);
                               });
        });
}

// Takes the two flags out of the request by value, because the lambda runs after the request may
// be gone. With followRedirects off a 302 is the expected answer and goes to accepted.
HttpTaskPtr HttpSession::startChecked(const Request& request, Failure failure, Accepted accepted) {
    const bool redirectsAllowed = !request.followRedirects;
    const bool anyStatus = request.acceptAnyStatus;
    return start(request,
                 [failure = std::move(failure), accepted = std::move(accepted), redirectsAllowed,
                  anyStatus](const HttpTaskPtr& task, HttpAnswer answer) -> MainQueue::Task {
                     if (auto problem = answer.failure(redirectsAllowed, anyStatus)) {
                         return failureCall(task, std::move(answer.response), std::move(*problem),
                                            failure);
                     }
                     // Dereferencing is valid because failure() returns nullopt only when a
                     // response is present.
                     return accepted(task, std::move(*answer.response), failure);
                 });
}

HttpTaskPtr HttpSession::start(const Request& request, Decode decode) {
    auto built = build(request);
    if (auto* error = std::get_if<Error>(&built)) {
        // A request that cannot be built still reports through the queue, like other outcomes, and
        // the caller gets a null task. The trailing call runs the decoded task at once, since this
        // code is already in a posted call.
        queue_.post([decode = std::move(decode), error = std::move(*error)] {
            decode(nullptr, HttpAnswer{std::nullopt, error})();
        });
        return nullptr;
    }
    auto& sent = std::get<HttpRequest>(built);
    std::optional<RequestInterceptor::Load> interception;
    // The interceptor has to see the request before the next line moves it into the task.
    if (auto interceptor = RequestInterception::current()) interception = interceptor->take(sent);
    auto task = std::make_shared<HttpTask>(nextIdentifier_++, std::move(sent), worker_);
    // The initialisers follow the field order of CurlWorker::Job. The delivery lambda holds the
    // task, keeping it alive until the answer arrives even if the caller drops the handle.
    CurlWorker::Job job{task->identifier(),
                        task->request(),
                        request.timeoutSeconds.value_or(options_.timeoutSeconds),
                        request.followRedirects,
                        [decode = std::move(decode), task](HttpAnswer answer) { return decode(task, std::move(answer)); },
                        queue_.beginExternalWork(),
                        std::move(interception)};
    worker_->submit(std::move(job));
    return task;
}

// The task is null when the request could not be built. Otherwise finish comes first, so the
// handler finds the task already completed.
MainQueue::Task HttpSession::failureCall(const HttpTaskPtr& task, std::optional<HttpResponse> response,
                                         Error error, Failure failure) {
    return [task, response = std::move(response), error = std::move(error), failure = std::move(failure)] {
        if (task) task->finish(response);
        if (failure) failure(task, error);
    };
}

// Needs no null check: the path without a task carries an error, and startChecked sends that to
// failureCall.
MainQueue::Task HttpSession::successCall(const HttpTaskPtr& task, HttpResponse response,
                                         std::function<void(const HttpTaskPtr&)> call) {
    return [task, response = std::move(response), call = std::move(call)] {
        task->finish(response);
        call(task);
    };
}

}  // namespace platform
