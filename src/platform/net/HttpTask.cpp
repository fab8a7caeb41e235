/*
 * Cancelling goes by identifier through a weak reference to the worker, so a task may outlive its
 * session.
 */
#include "platform/net/HttpTask.h"

#include "platform/net/CurlWorker.h"

namespace platform {

void HttpTask::cancel() {
    if (finished_) return;
    if (auto worker = worker_.lock()) worker->cancel(identifier_);
}

void HttpTask::finish(std::optional<HttpResponse> response) {
    response_ = std::move(response);
    finished_ = true;
}

}  // namespace platform
