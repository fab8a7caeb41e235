/*
 * Looks up pickup points by position or by identifier and answers both in the same list shape.
 * Each handler first turns the family of the path into a country code, then checks the numbers,
 * and only then asks the context's pickup points. The handlers write their own error replies and
 * return at once, so one reply is sent per request.
 */
#include "services/PickupPointService.h"

#include <algorithm>

#include "http/Reply.h"
#include "model/DecimalText.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr long long kDefaultResponses = 10;
// A larger request is cut down, not refused: 2000 asks for 500.
constexpr long long kMostResponses = 500;

// "NO" for the family "no"; "" for an unknown family.
std::string countryOfFamily(const std::string& family) {
    // The match is exact, so "NO" in the path is an unknown family.
    if (family == "no" || family == "dk" || family == "se") {
        std::string code = family;
        std::transform(code.begin(), code.end(), code.begin(), ::toupper);
        return code;
    }
    return {};
}

// Writes the 404 itself; on false the caller has only to return.
bool knownFamily(const std::string& country, httplib::Response& res) {
    if (!country.empty()) return true;
    replyError(res, 404, "not_found", "unknown_country", "The families are no, dk and se.");
    return false;
}

void nearest(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const std::string country = countryOfFamily(req.matches[1]);
    if (!knownFamily(country, res)) return;
    const auto latitude = parseDecimal(req.matches[2].str());
    const auto longitude = parseDecimal(req.matches[3].str());
    // An absent parameter means 10, while one that can't be parsed leaves `count` empty and leads
    // to the 400 below.
    const auto count = req.has_param("numberOfResponses")
                           ? parseInteger(req.get_param_value("numberOfResponses"))
                           : std::optional(kDefaultResponses);
    // The presence tests stand first because the range tests dereference the values. The limits
    // themselves, 90 and 180, are accepted.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180 ||
        !count || *count < 1) {
        replyError(res, 400, "invalid_request", "invalid_location_query",
                   "Latitude, longitude and a positive \"numberOfResponses\" are required.");
        return;
    }
    // `count` is at least 1 here, so the cast to an unsigned type can't wrap.
    const auto matches = context.pickupPoints.nearest(
        country, *latitude, *longitude, req.get_param_value("searchForText"),
        static_cast<std::size_t>(std::min(*count, kMostResponses)));
    nlohmann::json points = nlohmann::json::array();
    for (const auto& match : matches) {
        points.push_back(match.point->toJson(match.distanceKm, false, context.clock.now()));
    }
    replyJson(res, {{"pickupPoint", std::move(points)}});
}

void byIdentifier(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const std::string country = countryOfFamily(req.matches[1]);
    if (!knownFamily(country, res)) return;
    const auto id = parseInteger(req.matches[2].str());
    // The bounds are tested before the cast to int, which 3000000000 would not fit. An unreadable
    // or out-of-range identifier gets the same 404 as an unknown one.
    const PickupPoint* point = id && *id > 0 && *id < 1'000'000'000
                                   ? context.pickupPoints.find(country, static_cast<int>(*id))
                                   : nullptr;
    if (point == nullptr) {
        replyError(res, 404, "not_found", "unknown_pickup_point",
                   "No pickup point has that identifier.");
        return;
    }
    // The inner braces make a list of one point; std::nullopt stands where the location search
    // passes a distance.
    replyJson(res, {{"pickupPoint", {point->toJson(std::nullopt, true, context.clock.now())}}});
}

}  // namespace

void addPickupPointService(Router& router, SandboxContext& context) {
    router.on(Method::Get, "/pickup/([^/]+)/location/([^/]+)/([^/]+)\\.json",
              [&context](const auto& req, auto& res) { nearest(context, req, res); });
    router.on(Method::Get, "/pickup/([^/]+)/id/([^/]+)\\.json",
              [&context](const auto& req, auto& res) { byIdentifier(context, req, res); });
}

}  // namespace sandbox
