/*
 * Reads credentials, cookies and form-encoded fields out of an httplib request. Both authorization
 * readers share one helper that matches the scheme and cuts out the credentials, and body and
 * query go through the same form parser. An absent header and a malformed one both yield an empty
 * optional, so callers cannot tell them apart.
 */
#include "http/RequestHeaders.h"

#include <algorithm>
#include <cctype>

#include "crypto/Base64.h"
#include "http/FormCodec.h"

namespace sandbox {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// The credentials part of an "Authorization" header whose scheme is `scheme`.
std::optional<std::string> authorizationOfScheme(const httplib::Request& req,
                                                 std::string_view scheme) {
    const std::string value = req.get_header_value("Authorization");
    // This view points into `value`, so the credentials are copied into a string before returning.
    const std::string_view text = trim(value);
    // The size test comes first: it keeps the index in range and stops std::equal from reading
    // past the end. Requiring the blank right after the scheme rejects "Bearerx abc".
    if (text.size() <= scheme.size() || text[scheme.size()] != ' ') return std::nullopt;
    const bool sameScheme =
        std::equal(scheme.begin(), scheme.end(), text.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    if (!sameScheme) return std::nullopt;
    const std::string_view credentials = trim(text.substr(scheme.size() + 1));
    if (credentials.empty()) return std::nullopt;
    return std::string(credentials);
}

}  // namespace

std::optional<std::string> bearerToken(const httplib::Request& req) {
    return authorizationOfScheme(req, "Bearer");
}

std::optional<BasicCredentials> basicCredentials(const httplib::Request& req) {
    const auto encoded = authorizationOfScheme(req, "Basic");
    if (!encoded) return std::nullopt;
    const auto decoded = base64Decode(*encoded);
    if (!decoded) return std::nullopt;
    // Splitting at the first colon lets the password contain more of them: "ann:a:b" gives "ann"
    // and "a:b".
    const auto colon = decoded->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return BasicCredentials{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

std::optional<std::string> cookieValue(const httplib::Request& req, std::string_view name) {
    // Cookies may be spread over several header lines; the first match in order wins.
    const std::size_t count = req.get_header_value_count("Cookie");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = req.get_header_value("Cookie", i);
        std::string_view header = line;
        while (!header.empty()) {
            const auto end = header.find(';');
            const std::string_view pair = trim(header.substr(0, end));
            const auto equals = pair.find('=');
            // Pairs without "=" are skipped, and names are compared with case.
            if (equals != std::string_view::npos && trim(pair.substr(0, equals)) == name) {
                return std::string(trim(pair.substr(equals + 1)));
            }
            if (end == std::string_view::npos) break;
            header.remove_prefix(end + 1);
        }
    }
    return std::nullopt;
}

NameValueList formFields(const httplib::Request& req) {
    return parseForm(req.body);
}

NameValueList queryFields(const httplib::Request& req) {
    // Parsing the raw target keeps the fields in the order they were sent, duplicates included.
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? NameValueList() : parseForm(req.target.substr(mark + 1));
}

}  // namespace sandbox
