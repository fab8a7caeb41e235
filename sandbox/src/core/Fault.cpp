/*
 * Converts faults to and from the JSON of the control interface, with one table giving the kind
 * names for both directions. Reading starts from a default Fault, overwrites the members that are
 * present and then checks the ranges, so a description may be as short as {}.
 */
#include "sandbox/Fault.h"

#include <array>
#include <utility>

namespace sandbox {
namespace {

constexpr std::array<std::pair<Fault::Kind, const char*>, 5> kKindNames{{
    {Fault::Kind::Delay, "delay"},
    {Fault::Kind::Status, "status"},
    {Fault::Kind::Drop, "drop"},
    {Fault::Kind::MalformedBody, "malformed"},
    {Fault::Kind::OversizedBody, "oversized"},
}};

const char* nameOf(Fault::Kind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) return name;
    }
    // Reached only for a value outside the enumeration, since the table has an entry for each
    // kind.
    return "status";
}

std::optional<Fault::Kind> kindNamed(const std::string& name) {
    for (const auto& [kind, n] : kKindNames) {
        if (name == n) return kind;
    }
    return std::nullopt;
}

}  // namespace

nlohmann::json Fault::toJson() const {
    // The members common to all kinds come first; the status and the size are added only for the
    // kind that uses them.
    nlohmann::json json = {
        {"kind", nameOf(kind)}, {"delaySeconds", delaySeconds}, {"count", count}};
    if (kind == Kind::Status) json["status"] = status;
    if (kind == Kind::OversizedBody) json["oversizedBytes"] = oversizedBytes;
    return json;
}

std::optional<Fault> Fault::fromJson(const nlohmann::json& description, std::string& error) {
    if (!description.is_object()) {
        error = "a fault is a JSON object";
        return std::nullopt;
    }
    Fault fault;
    // A description without "kind" is a status fault, so {"status": 404} is enough to arm one.
    const auto kind = kindNamed(description.value("kind", std::string("status")));
    if (!kind) {
        error = "\"kind\" is one of delay, status, drop, malformed, oversized";
        return std::nullopt;
    }
    fault.kind = *kind;
    const auto status = description.find("status");
    const auto delay = description.find("delaySeconds");
    const auto count = description.find("count");
    const auto size = description.find("oversizedBytes");
    // Types are checked before any value is read. An absent member passes, and a whole number
    // written as 2.0 is refused for "count" because JSON keeps it as a floating-point value. A
    // negative size is caught here, before the conversion to an unsigned type would turn it into a
    // huge one.
    if ((status != description.end() && !status->is_number_integer()) ||
        (delay != description.end() && !delay->is_number()) ||
        (count != description.end() && !count->is_number_integer()) ||
        (size != description.end() && (!size->is_number_integer() || size->get<long long>() < 0))) {
        error =
            "\"status\", \"count\" and \"oversizedBytes\" are integers, \"delaySeconds\" a number";
        return std::nullopt;
    }
    if (status != description.end()) fault.status = status->get<int>();
    if (delay != description.end()) fault.delaySeconds = delay->get<double>();
    if (count != description.end()) fault.count = count->get<int>();
    if (size != description.end()) fault.oversizedBytes = size->get<std::size_t>();
    // Checks the finished fault, defaults included. The limits themselves are allowed: a delay of
    // 600 passes, as does a size of 1073741824 bytes.
    if (fault.status < 100 || fault.status > 599 || fault.delaySeconds < 0 ||
        fault.delaySeconds > 600 || fault.count < 1 || fault.oversizedBytes > (1u << 30)) {
        error = "status 100-599, delaySeconds 0-600, count at least 1, oversizedBytes up to 1 GiB";
        return std::nullopt;
    }
    return fault;
}

}  // namespace sandbox
