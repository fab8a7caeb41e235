/*
 * Compiles the patterns one by one at each call and stops at the first that matches, so the cost
 * grows with the length of the list.
 */
#include "web/InterceptURLPatterns.h"

#include <re2/re2.h>

namespace {

// Room for the compiled form of a page-supplied pattern; larger ones do not compile.
constexpr int64_t patternMemoryLimit = 1 << 20;

RE2::Options patternOptions() {
    RE2::Options options;
    options.set_case_sensitive(false);
    // Patterns come from pages, so one that does not compile is an ordinary case and stays out of
    // the log.
    options.set_log_errors(false);
    options.set_max_mem(patternMemoryLimit);
    return options;
}

bool matchesFromStart(const std::string& pattern, std::string_view address) {
    static const RE2::Options options = patternOptions();
    const RE2 expression(pattern, options);
    if (!expression.ok()) return false;
    // Only the start is anchored: "app:" also matches "APP:open".
    return expression.Match(re2::StringPiece(address.data(), address.size()), 0, address.size(), RE2::ANCHOR_START,
                            nullptr, 0);
}

}  // namespace

bool containsInterceptURL(const std::vector<std::string>& patterns, std::string_view address) {
    for (const auto& pattern : patterns) {
        if (matchesFromStart(pattern, address)) return true;
    }
    return false;
}
