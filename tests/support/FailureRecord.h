#pragma once

#include <optional>

#include "auth/RVNAuthFailure.h"
#include "platform/net/Error.h"
#include "platform/net/HttpTask.h"

namespace testing_support {

// What a failure continuation (request, error), or the identity client's (an RVNAuthFailure),
// was called with. Outcomes of a test's operation derive from it and hand recorder() or
// authRecorder() to the operation.
struct FailureRecord {
    bool failed = false;
    platform::HttpTaskPtr request;
    std::optional<platform::Error> error;
    std::optional<RVNAuthFailure::Kind> kind;  // the identity client's failures only

    // Records its call here; the record outlives the operation.
    auto recorder() {
        return [this](const platform::HttpTaskPtr& task, const std::optional<platform::Error>& failure) {
            failed = true;
            request = task;
            error = failure;
        };
    }

    auto authRecorder() {
        return [this](const RVNAuthFailure& failure) {
            failed = true;
            request = failure.request;
            error = failure.error;
            kind = failure.kind;
        };
    }
};

}  // namespace testing_support
