/*
 * Lets libcurl parse and normalise an address, then copies its parts out in fromCurl(). The "with"
 * methods do not edit a Url: withPart() composes a new text and parses it again, so that text and
 * parts agree. Where such a method returns a plain Url, a result that does not parse gives back
 * the original unchanged. resolved() handles three short reference forms itself and leaves the
 * others to libcurl.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct CurlUrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// Strings that libcurl hands out must be released with curl_free(), not delete.
struct CurlFree {
    void operator()(char* text) const { curl_free(text); }
};

// Non-http schemes are kept (the web engine sees "myapp://..." links), but every address
// needs an authority after "//".
constexpr unsigned parseFlags = CURLU_NON_SUPPORT_SCHEME;

// An absent part and a failed read both give an empty string, so callers treat empty as absent.
std::string partOf(CURLU* handle, CURLUPart part) {
    char* raw = nullptr;
    if (curl_url_get(handle, part, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
    std::unique_ptr<char, CurlFree> owned(raw);
    return std::string(raw);
}

// Null when no handle can be made or libcurl rejects the text. The flags do not let it guess a
// scheme, so "host/path" is refused.
CurlUrl handleFor(const std::string& text) {
    CurlUrl handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), parseFlags) != CURLUE_OK) {
        return nullptr;
    }
    return handle;
}

// libcurl normalises a host it had to decode ("%30") only when it reads the result again:
// the handle read once more when `source` had escapes.
CurlUrl settled(CurlUrl handle, std::string_view source) {
    // A null handle is passed on, so callers need only check the result.
    if (!handle || source.find('%') == std::string_view::npos) return handle;
    return handleFor(partOf(handle.get(), CURLUPART_URL));
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

// "/", "?", "#" and "%" are not in the set, so a name like "a/b" stays one segment, "a%2Fb".
bool isSegmentSafe(unsigned char c) {
    static constexpr std::string_view subDelimsAndColonAt = "!$&'()*+,;=:@";
    return isUnreserved(c) || subDelimsAndColonAt.find(static_cast<char>(c)) != std::string_view::npos;
}

template <class Keep>
std::string percentEncode(std::string_view text, Keep keep) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Without the unsigned cast a byte above 0x7F could be negative and index outside hex.
        // Each byte gets its own escape: the UTF-8 pair C3 A9 becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    // libcurl reads a C string and would stop at a NUL, so the result would stand for only part of
    // the text.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    CurlUrl handle = settled(handleFor(std::string(text)), text);
    if (!handle) return std::nullopt;
    return fromCurl(handle.get());
}

std::optional<Url> Url::fromCurl(CURLU* handle) {
    Url url;
    url.text_ = partOf(handle, CURLUPART_URL);
    url.scheme_ = partOf(handle, CURLUPART_SCHEME);
    url.host_ = partOf(handle, CURLUPART_HOST);
    if (url.text_.empty() || url.scheme_.empty() || url.host_.empty()) return std::nullopt;
    const std::string port = partOf(handle, CURLUPART_PORT);
    // Set only when the address names a port; libcurl has already checked that it is a number in
    // range, so stoi() does not throw.
    if (!port.empty()) url.port_ = std::stoi(port);
    url.path_ = partOf(handle, CURLUPART_PATH);
    if (url.path_.empty()) url.path_.push_back('/');  // not = "/": GCC 12 -O3 reports a false -Wrestrict
    url.query_ = partOf(handle, CURLUPART_QUERY);
    url.fragment_ = partOf(handle, CURLUPART_FRAGMENT);
    url.user_ = partOf(handle, CURLUPART_USER);
    url.password_ = partOf(handle, CURLUPART_PASSWORD);
    return url;
}

std::optional<Url> Url::resolved(std::string_view reference) const {
    if (reference.find('\0') != std::string_view::npos) return std::nullopt;
    // libcurl drops the last path segment for these three forms; RFC 3986 keeps the path.
    if (reference.empty()) return withoutFragment();
    if (reference.front() == '#') return withPart(Part::fragment, reference.substr(1));
    if (reference.front() == '?') {
        // In "?x=1#top" hash is 4, so the query is the 3 characters "x=1" and the fragment is
        // "top".
        const auto hash = reference.find('#');
        auto withNewQuery = withPart(Part::query, reference.substr(1, hash == std::string_view::npos
                                                                          ? std::string_view::npos
                                                                          : hash - 1));
        if (!withNewQuery) return std::nullopt;
        // Passing none clears the old fragment, which the first withPart() carried over.
        return withNewQuery->withPart(Part::fragment, hash == std::string_view::npos
                                                          ? std::nullopt
                                                          : std::optional(reference.substr(hash + 1)));
    }
    CurlUrl handle = handleFor(text_);
    if (!handle) return std::nullopt;
    // Setting an address on a handle that already holds one makes libcurl resolve it against that
    // one; an absolute reference replaces it.
    if (curl_url_set(handle.get(), CURLUPART_URL, std::string(reference).c_str(), parseFlags) !=
        CURLUE_OK) {
        return std::nullopt;
    }
    handle = settled(std::move(handle), reference);
    if (!handle) return std::nullopt;
    return fromCurl(handle.get());
}

// The value must already be encoded and come without its leading "?" or "#". None and an empty
// value both remove a query or fragment, and turn a path into "/".
std::optional<Url> Url::withPart(Part part, std::optional<std::string_view> value) const {
    // libcurl's part setters lower-case percent escapes, so the new address is put together
    // from the normalised text and read again as a whole.
    const auto authority = text_.find("://");
    const auto pathStart = authority == std::string::npos ? std::string::npos : text_.find('/', authority + 3);
    if (pathStart == std::string::npos) return std::nullopt;
    const std::string text(value.value_or(std::string_view()));
    const std::string& path = part == Part::path ? text : path_;
    const std::string& query = part == Part::query ? text : query_;
    const std::string& fragment = part == Part::fragment ? text : fragment_;
    std::string composed = text_.substr(0, pathStart) + (path.starts_with('/') ? "" : "/") + path;
    if (!query.empty()) composed += "?" + query;
    if (!fragment.empty()) composed += "#" + fragment;
    return parse(composed);
}

// The port written in the address, else libcurl's default for the scheme (443 for https), else 0.
int Url::effectivePort() const {
    if (port_) return *port_;
    CurlUrl handle = handleFor(text_);
    if (!handle) return 0;
    char* raw = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_PORT, &raw, CURLU_DEFAULT_PORT) != CURLUE_OK) return 0;
    std::unique_ptr<char, CurlFree> owned(raw);
    return std::atoi(raw);
}

// Keeps order and duplicates. "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with
// "x=y": empty pairs are skipped and only the first "=" splits. Decoding comes after splitting, so
// an encoded "%26" stays inside its value.
Url::QueryItems Url::queryItems() const {
    QueryItems items;
    std::string_view rest = query_;
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        items.emplace_back(percentDecode(pair.substr(0, eq)),
                           eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1)));
    }
    return items;
}

Url Url::withQuery(std::string_view encodedQuery) const {
    return withPart(Part::query, encodedQuery).value_or(*this);
}

// Writes a "=" even for an empty value, so a query "b" read by queryItems() goes back as "b=". An
// empty list removes the query.
Url Url::withQueryItems(const QueryItems& items) const {
    std::string query;
    for (const auto& [name, value] : items) {
        if (!query.empty()) query += '&';
        query += encodeFormComponent(name) + '=' + encodeFormComponent(value);
    }
    return withQuery(query);
}

// Both sides are already encoded and are joined as they stand; a name that occurs in both is kept
// twice.
Url Url::appendingQuery(std::string_view encodedQuery) const {
    if (encodedQuery.empty()) return *this;
    if (query_.empty()) return withQuery(encodedQuery);
    return withQuery(query_ + "&" + std::string(encodedQuery));
}

Url Url::withPath(std::string_view encodedPath) const {
    return withPart(Part::path, encodedPath).value_or(*this);
}

Url Url::withoutFragment() const {
    return withPart(Part::fragment, std::nullopt).value_or(*this);
}

std::string Url::encodePathSegment(std::string_view text) { return percentEncode(text, isSegmentSafe); }

// Stricter than a path segment: "&", "=" and "+" are escaped so that they cannot split an item,
// and a space becomes "%20", not "+".
std::string Url::encodeFormComponent(std::string_view text) { return percentEncode(text, isUnreserved); }

std::string Url::percentDecode(std::string_view text, bool plusAsSpace) {
    std::string source(text);
    // Done before decoding, so that an escaped "%2B" still comes out as a plus sign.
    if (plusAsSpace) {
        for (char& c : source) {
            if (c == '+') c = ' ';
        }
    }
    // The length is taken from libcurl because "%00" decodes to a NUL, where a C string would end.
    int length = 0;
    std::unique_ptr<char, CurlFree> decoded(
        curl_easy_unescape(nullptr, source.c_str(), static_cast<int>(source.size()), &length));
    // On failure the text comes back undecoded, though with any requested plus-to-space change
    // made.
    if (!decoded) return source;
    return std::string(decoded.get(), static_cast<std::size_t>(length));
}

}  // namespace platform
