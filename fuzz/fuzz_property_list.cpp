// Feeds arbitrary bytes, XML or binary, to the property-list reader that reads the build
// settings, the brand configuration files and `--settings` files. A list read without error is
// a value within the nesting limit that writes out as strict JSON; a failed read has no value.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/PropertyList.h"
#include "support/FuzzCheck.h"

namespace {

constexpr const char* target = "fuzz_property_list";

std::size_t depthOf(const nlohmann::json& value) {
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const auto& element : value) deepest = std::max(deepest, depthOf(element));
        return deepest + 1;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = platform::PropertyList::parse(fuzz::text(data, size));
    fuzz::require(result.ok() != result.value.is_null(), target, "a value exactly when there is no error");
    if (!result.ok()) return 0;
    fuzz::require(depthOf(result.value) <= platform::PropertyList::maxDepth + 2, target,
                  "nesting stays within the reader's limit");
    // Strict writing throws on text that is not UTF-8; reals that JSON cannot hold become null.
    const std::string written = result.value.dump();
    fuzz::require(!nlohmann::json::parse(written, nullptr, false).is_discarded(), target,
                  "the value writes out as JSON");
    return 0;
}
