/*
 * Splits form-encoded text into an ordered list of name/value pairs, looks values up in that list,
 * and percent-encodes text. Splitting works on the raw text and decoding follows on each piece, so
 * an encoded "&" or "=" stays inside its name or value. Repeated names are kept, and lookups
 * compare decoded names exactly.
 */
#include "http/FormCodec.h"

#include <cctype>

#include <httplib.h>

namespace sandbox {
namespace {

std::string decode(std::string_view part) {
    return httplib::detail::decode_url(std::string(part), true);
}

}  // namespace

NameValueList parseForm(std::string_view text) {
    NameValueList fields;
    while (!text.empty()) {
        const auto end = text.find('&');
        const std::string_view item = text.substr(0, end);
        if (!item.empty()) {
            // Only the first "=" separates: "a=b=c" gives the name "a" and the value "b=c".
            const auto equals = item.find('=');
            if (equals == std::string_view::npos) {
                fields.emplace_back(decode(item), "");
            } else {
                fields.emplace_back(decode(item.substr(0, equals)),
                                    decode(item.substr(equals + 1)));
            }
        }
        // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return fields;
}

std::vector<std::string> valuesOf(const NameValueList& fields, std::string_view name) {
    std::vector<std::string> values;
    for (const auto& [key, value] : fields) {
        if (key == name) values.push_back(value);
    }
    return values;
}

std::string valueOf(const NameValueList& fields, std::string_view name) {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return {};
}

std::vector<std::string> listOf(const NameValueList& fields, std::string_view name) {
    const std::string bracketed = std::string(name) + "[]";
    std::vector<std::string> values;
    for (const auto& [key, value] : fields) {
        if (key == name || key == bracketed) values.push_back(value);
    }
    return values;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // char may be signed; a negative value would be invalid for isalnum and would index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace sandbox
