// Feeds arbitrary bytes to the address type: the first line as an address, the rest as a
// reference read against it and as query and path text. A parsed address parses again to
// itself; a resolved one is absolute; query pairs and percent coding round-trip.
#include <cstdint>
#include <string>

#include "platform/net/Url.h"
#include "support/FuzzCheck.h"

namespace {

using platform::Url;

constexpr const char* target = "fuzz_url";

void requireStable(const Url& url, const char* property) {
    const auto again = Url::parse(url.string());
    fuzz::require(again && *again == url, target, property);
}

void withParts(const Url& url, const std::string& rest) {
    if (auto resolved = url.resolved(rest)) requireStable(*resolved, "a resolved address is stable");
    requireStable(url.withQuery(Url::encodeFormComponent(rest)), "an address with a new query is stable");
    std::string path = "/";
    path.append(Url::encodePathSegment(rest));
    requireStable(url.withPath(path), "an address with a new path is stable");
    requireStable(url.withoutFragment(), "an address without its fragment is stable");
    fuzz::require(url.withoutFragment().fragment().empty(), target, "the fragment is gone");
    const Url::QueryItems items = {{rest, rest}, {"n", "v"}};
    fuzz::require(url.withQueryItems(items).queryItems() == items, target, "query pairs read back as written");
    fuzz::require(!url.port() || url.effectivePort() == *url.port(), target, "a written port is the effective one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    const auto newline = input.find('\n');
    const std::string first = input.substr(0, newline);
    const std::string rest = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    fuzz::require(Url::percentDecode(Url::encodeFormComponent(input)) == input, target,
                  "form coding round-trips");
    fuzz::require(Url::percentDecode(Url::encodePathSegment(input)) == input, target,
                  "path-segment coding round-trips");
    const auto url = Url::parse(first);
    if (!url) return 0;
    fuzz::require(!url->scheme().empty() && !url->host().empty() && url->path().starts_with("/"), target,
                  "a parsed address has a scheme, a host and a path");
    requireStable(*url, "a parsed address parses again to itself");
    withParts(*url, rest);
    return 0;
}
