#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class CurlWorker;

// One exchange of an HttpSession: the request as sent and, once its continuation runs, the
// answer if one came. Read it on the main thread.
class HttpTask {
public:
    HttpTask(std::uint64_t identifier, HttpRequest request, std::weak_ptr<CurlWorker> worker)
        : identifier_(identifier), request_(std::move(request)), worker_(std::move(worker)) {}

    std::uint64_t identifier() const { return identifier_; }
    const HttpRequest& request() const { return request_; }
    // The answer (the last one of a followed redirect chain); none before the continuation
    // runs and when no answer came.
    const HttpResponse* response() const { return response_ ? &*response_ : nullptr; }
    bool isFinished() const { return finished_; }

    // Ends the request; its failure continuation gets "cancelled" (-999), unless the answer
    // was already on its way. Does nothing once the session is gone.
    void cancel();

private:
    friend class HttpSession;
    void finish(std::optional<HttpResponse> response);

    std::uint64_t identifier_;
    HttpRequest request_;
    std::weak_ptr<CurlWorker> worker_;
    std::optional<HttpResponse> response_;
    bool finished_ = false;
};

using HttpTaskPtr = std::shared_ptr<HttpTask>;

}  // namespace platform
