/*
 * Gives read access to one stored request and a JSON view of it. The query is already held as a
 * list of pairs, while the form is parsed from the body again on each call.
 */
#include "sandbox/RecordedRequest.h"

#include <algorithm>
#include <cctype>

#include "core/SandboxClock.h"
#include "http/FormCodec.h"

namespace sandbox {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    // The size check must come first, since std::equal reads as many characters of b as a has. The
    // casts are needed because tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A JSON object holds one value per name, so the first of repeated names wins: a=1 followed by a=2
// gives "1".
nlohmann::json objectOf(const NameValueList& list) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : list) {
        if (!object.contains(name)) object[name] = value;
    }
    return object;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return {};
}

std::string RecordedRequest::queryValue(std::string_view name) const {
    return valueOf(query, name);
}

std::vector<std::string> RecordedRequest::formValues(std::string_view name) const {
    return valuesOf(parseForm(body), name);
}

NameValueList RecordedRequest::formMembers() const { return parseForm(body); }

std::string RecordedRequest::formValue(std::string_view name) const {
    return valueOf(parseForm(body), name);
}

nlohmann::json RecordedRequest::toJson() const {
    return {{"method", method},
            {"path", path},
            {"rawQuery", rawQuery},
            {"query", objectOf(query)},
            {"headers", objectOf(headers)},
            {"body", body},
            {"receivedAt", isoTime(receivedAt)}};
}

}  // namespace sandbox
