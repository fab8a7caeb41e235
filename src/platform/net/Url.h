#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Curl_URL;

namespace platform {

// An absolute, hierarchical address (scheme://authority/path?query#fragment), parsed and
// normalised by libcurl's URL API. A value: components are read once at parse time, and
// every change makes a new Url.
class Url {
public:
    using QueryItem = std::pair<std::string, std::string>;
    using QueryItems = std::vector<QueryItem>;

    // An absolute address, or none for anything else (relative text, no host, bad port,
    // spaces, addresses without "//" such as "about:blank").
    static std::optional<Url> parse(std::string_view text);
    // The address a reference (absolute or relative) names when read against this one.
    std::optional<Url> resolved(std::string_view reference) const;

    const std::string& string() const { return text_; }
    const std::string& scheme() const { return scheme_; }  // lower case
    const std::string& host() const { return host_; }      // as written; "[::1]" for IPv6
    std::optional<int> port() const { return port_; }      // only when written in the address
    int effectivePort() const;                             // the written or the scheme's port
    const std::string& path() const { return path_; }      // percent-encoded, "/" at least
    const std::string& query() const { return query_; }    // without "?", empty when none
    const std::string& fragment() const { return fragment_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }

    // Name/value pairs of the query in order, percent-decoded ("+" stays a plus sign).
    QueryItems queryItems() const;
    Url withQuery(std::string_view encodedQuery) const;  // empty removes the query
    Url withQueryItems(const QueryItems& items) const;
    // Adds already encoded pairs after the existing ones, joined with "&".
    Url appendingQuery(std::string_view encodedQuery) const;
    Url withPath(std::string_view encodedPath) const;
    Url withoutFragment() const;

    bool operator==(const Url& other) const { return text_ == other.text_; }

    // Encodes text for use as one path segment: "/", "?", "#" and "%" cannot change the path.
    static std::string encodePathSegment(std::string_view text);
    // Encodes a name or value of application/x-www-form-urlencoded data (and of a query):
    // everything but ALPHA, DIGIT, "-", ".", "_" and "~" is escaped.
    static std::string encodeFormComponent(std::string_view text);
    // Reverses percent-encoding; malformed escapes stay as they are.
    static std::string percentDecode(std::string_view text, bool plusAsSpace = false);

private:
    Url() = default;
    enum class Part { query, fragment, path };
    static std::optional<Url> fromCurl(Curl_URL* handle);
    std::optional<Url> withPart(Part part, std::optional<std::string_view> value) const;

    std::string text_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::string query_;
    std::string fragment_;
    std::string user_;
    std::string password_;
};

}  // namespace platform
