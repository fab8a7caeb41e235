#pragma once

#include <optional>

#include "platform/net/Error.h"
#include "platform/net/HttpTask.h"

namespace testing_support {

// What a failure continuation (request, error) was called with. Outcomes of a test's
// operation derive from it and hand recorder() to the operation.
struct FailureRecord {
    bool failed = false;
    platform::HttpTaskPtr request;
    std::optional<platform::Error> error;

    // Records its call here; the record outlives the operation.
    auto recorder() {
        return [this](const platform::HttpTaskPtr& task, const std::optional<platform::Error>& failure) {
            failed = true;
            request = task;
            error = failure;
        };
    }
};

}  // namespace testing_support
