/*
 * Checks printf-like formatting that also knows the %@ directive and takes its arguments as a list
 * of mixed types. Each case holds the expected text beside the formatted one, and a single loop
 * compares them. The arguments carry their own types, so too few of them or an empty one has a
 * defined result.
 */
#include "platform/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
namespace {

TEST(StringFormat, fillsPlatformDirectives) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    // An absent or empty argument prints as (null) for %@ and %s and as 0x0 for %p: with 255 as
    // the only argument, two %p give 0xff and 0x0. Directives that aren't known or are cut short,
    // such as %q, %l or a last %, stay in the text. %f prints six decimals, so 1.5 becomes
    // 1.500000, while %@ prints 0.25 as it is. The 64-bit limits show that no value is narrowed.
    const Case cases[] = {
        {"DeviceToken: abc build:100 line",
         stringWithFormat("DeviceToken: %@ build:%@ %@", {"abc", "100", "line"})},
        {"DeviceToken: (null) build:100 x",
         stringWithFormat("DeviceToken: %@ build:%@ %@", {std::nullopt, "100", "x"})},
        {"status 401 and -1009", stringWithFormat("status %ld and %li", {401L, -1009L})},
        {"4294967294", stringWithFormat("%u", {4294967294u})},
        {"100% done", stringWithFormat("%d%% done", {100})},
        {"missing (null)", stringWithFormat("missing %@", {})},
        {"keeps %q as is", stringWithFormat("keeps %q as is", {})},
        {"trailing %", stringWithFormat("trailing %", {})},
        {"iOS/mobile/trakko/log.html",
         stringWithFormat("%@/%@/%@/log.html", {"iOS", "mobile", "trakko"})},
        {"-9223372036854775808 18446744073709551615",
         stringWithFormat("%lld %llu", {INT64_MIN, UINT64_MAX})},
        {"1.500000 and 0.25 and 7", stringWithFormat("%f and %@ and %@", {1.5, 0.25, 7})},
        {"at 0xff, then 0x0", stringWithFormat("at %p, then %p", {255u})},
        {"text (null) view", stringWithFormat("%s %s %@", {std::string("text"), std::optional<std::string>(),
                                                           std::string_view("view")})},
        {"%% (null) and %l", stringWithFormat("%%%% %@ and %l", {static_cast<const char*>(nullptr)})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace platform
