/*
 * Turns a recorded request into a JSON entry with its secret values masked. The same name test
 * serves name and value lists, the raw query and the members of JSON bodies, so the forms agree on
 * what is secret. The content type decides whether a body is shown as form members, parsed JSON or
 * text.
 */
#include "RequestDescription.h"

#include <string>

#include "platform/AsciiCase.h"
#include "platform/net/Url.h"
#include "sandbox/RecordedRequest.h"

namespace sim {
namespace {

using nlohmann::json;

constexpr const char* masked = "***";

json members(const sandbox::NameValueList& list) {
    json object = json::object();
    for (const auto& [name, value] : list) {
        // The first of several equal names wins: a=1 followed by a=2 is listed as "1".
        if (!object.contains(name)) object[name] = isSecretName(name) ? masked : value;
    }
    return object;
}

// The raw query with the values of secret members replaced, the rest exactly as sent.
std::string maskedRawQuery(const std::string& raw) {
    std::string result;
    std::size_t start = 0;
    while (true) {
        // A missing "&" is clamped to the size, which makes the last pair end with the text; an
        // empty query passes through once and returns empty.
        const std::size_t end = std::min(raw.find('&', start), raw.size());
        const std::string pair = raw.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // The name is decoded for the test alone, so "p%61ssword=x" is recognized yet comes out as
        // "p%61ssword=***".
        const bool secret = equals != std::string::npos &&
                            isSecretName(platform::Url::percentDecode(pair.substr(0, equals), true));
        result += secret ? pair.substr(0, equals + 1) + masked : pair;
        if (end == raw.size()) return result;
        result += '&';
        start = end + 1;
    }
}

void maskJson(json& value) {
    if (value.is_object()) {
        for (auto& [name, member] : value.items()) {
            // A secret member is replaced whole, even when it is an object or array; null stays
            // null, so the dump still shows that no value was given.
            if (isSecretName(name) && !member.is_null()) {
                member = masked;
            } else {
                maskJson(member);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) maskJson(element);
    }
}

json body(const sandbox::RecordedRequest& request) {
    if (request.body.empty()) return nullptr;
    const std::string type = platform::asciiLowercase(request.header("Content-Type"));
    // A prefix test, because parameters such as "; charset=utf-8" may follow the type. The search
    // for "json" below likewise accepts types such as "application/problem+json".
    if (type.starts_with("application/x-www-form-urlencoded")) return members(request.formMembers());
    if (type.find("json") != std::string::npos) {
        // With exceptions turned off, malformed text gives a discarded value instead of throwing.
        json parsed = json::parse(request.body, nullptr, false);
        if (!parsed.is_discarded()) {
            maskJson(parsed);
            return parsed;
        }
    }
    return request.body;
}

}  // namespace

bool isSecretName(const std::string& name) {
    const std::string lower = platform::asciiLowercase(name);
    // The substring tests also catch compound names: "Access_Token" is lowercased and then matches
    // "token".
    return lower == "authorization" || lower == "cookie" || lower.find("password") != std::string::npos ||
           lower.find("secret") != std::string::npos || lower.find("token") != std::string::npos;
}

json describeRequest(const sandbox::RecordedRequest& request) {
    json entry = {{"method", request.method},
                  {"path", request.path},
                  {"rawQuery", maskedRawQuery(request.rawQuery)},
                  {"headers", members(request.headers)},
                  {"body", body(request)}};
    if (!request.query.empty()) entry["query"] = members(request.query);
    return entry;
}

}  // namespace sim
