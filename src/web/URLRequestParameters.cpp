/*
 * Turns a request's query string into a map of decoded keys and values.
 */
#include "web/URLRequestParameters.h"

#include <vector>

#include "platform/net/Url.h"

namespace {

// Keeps empty parts, so there is always at least one and parts[0] below exists.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

}  // namespace

std::optional<std::map<std::string, std::string>> rvn_parametersDictionary(const platform::URLRequest& request) {
    const auto url = request.parsedURL();
    // A query of only "&" passes this test and gives an empty map, not none.
    if (!url || url->query().empty()) return std::nullopt;
    std::map<std::string, std::string> parameters;
    for (const auto& item : split(url->query(), '&')) {
        if (item.empty()) continue;
        const auto parts = split(item, '=');
        const std::string value = parts.size() > 1 ? parts[1] : std::string();
        // Decoding after splitting keeps an escaped "&" or "=" inside its value. "a=1&b&a=2=3"
        // gives a as "2" and b as empty.
        parameters[platform::Url::percentDecode(parts[0])] = platform::Url::percentDecode(value);
    }
    return parameters;
}
