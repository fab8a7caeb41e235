/*
 * Keeps one optional ceiling in the environment and applies it as a minimum, so it can shorten a
 * time-out but not lengthen it: under a ceiling of 1, a request for 60 seconds gets 1 and one for
 * 0.5 keeps 0.5.
 */
#include "platform/net/RequestTimeLimit.h"

#include <algorithm>
#include <memory>

#include "platform/Environment.h"

namespace platform {
namespace {

struct Ceiling {
    std::optional<double> seconds;
};

Ceiling& ceiling() {
    return Environment::current().shared<Ceiling>([] { return std::make_unique<Ceiling>(); });
}

}  // namespace

void RequestTimeLimit::set(std::optional<double> seconds) { ceiling().seconds = seconds; }

std::optional<double> RequestTimeLimit::current() {
    if (!Environment::exists()) return std::nullopt;
    return ceiling().seconds;
}

double RequestTimeLimit::applied(double seconds) {
    const auto limit = current();
    return limit ? std::min(seconds, *limit) : seconds;
}

}  // namespace platform
