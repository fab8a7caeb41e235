#include "platform/StringFormat.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(StringFormat, fillsPlatformDirectives) {
    struct Case {
        std::string expected;
        std::string actual;
    };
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
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace platform
