/*
 * Tells the app around which pickup points it should watch for a user, and whether a point still
 * matters once the user gets there. The list can be reached by bearer token or by location user
 * key; both ways end in the same grouping of the user's waiting parcels by pickup point. The
 * validity check takes a different path: it has no user and matches the parcel keys in the body
 * against all stored parcels. In both, a parcel counts only while it is ready for pickup and has a
 * pickup point.
 */
#include "services/GeofenceService.h"

#include <map>

#include "http/JsonText.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "model/DecimalText.h"
#include "services/BearerAuthorization.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr double kRadiusInMeter = 150;

// Parcels without a pickup point are dropped here, which is what allows geofenceList to
// dereference pickupPoint without a test of its own.
std::vector<Parcel> waitingParcels(const SandboxContext& context, const std::string& username) {
    std::vector<Parcel> waiting;
    for (auto& parcel : context.parcels.ofOwner(username, ParcelDirection::Receive)) {
        if (parcel.status == ParcelStatus::ReadyForPickup && parcel.pickupPoint) {
            waiting.push_back(std::move(parcel));
        }
    }
    return waiting;
}

// Builds one entry per unit number in the order the points first turn up. For parcels at points A,
// B, A the map holds A at 0 and B at 1; the third parcel finds A again, so the list has two
// entries and A's packageNumber is 2.
nlohmann::json geofenceList(const SandboxContext& context, const std::string& username) {
    nlohmann::json list = nlohmann::json::array();
    std::map<std::string, std::size_t> indexOfLocation;
    for (const auto& parcel : waitingParcels(context, username)) {
        const ParcelPickupPoint& point = *parcel.pickupPoint;
        // list.size() is read before the push below, so it equals the index the new entry will
        // get. For a known point emplace changes nothing and returns the existing index.
        auto [it, added] = indexOfLocation.emplace(point.unitNumber, list.size());
        if (added) {
            list.push_back({{"latitude", decimalText(point.latitude, 6)},
                            {"longitude", decimalText(point.longitude, 6)},
                            {"locationId", point.unitNumber},
                            {"name", point.name},
                            {"packageUserKeys", nlohmann::json::array()},
                            {"radiusInMeter", kRadiusInMeter},
                            {"packageNumber", 0}});
        }
        // Fetched only after the push_back, which may move the array's elements and would
        // invalidate an earlier reference.
        nlohmann::json& entry = list[it->second];
        entry["packageUserKeys"].push_back({{"key", parcel.userKey}});
        entry["packageNumber"] = entry["packageUserKeys"].size();
    }
    return list;
}

// The key alone selects the user here; no token is asked for.
void answerForKey(SandboxContext& context, const std::string& key, httplib::Response& res) {
    const auto user = context.users.findByLocationUserKey(key);
    if (!user) {
        replyError(res, 404, "not_found", "unknown_location_user", "Unknown location user key.");
        return;
    }
    replyJson(res, geofenceList(context, user->username));
}

void list(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    // A request with an Authorization header is judged by its token even if it also names a key,
    // so a bad token gives 401 and never falls back to the key.
    if (!req.has_header("Authorization") && req.has_param("locationUserKey")) {
        return answerForKey(context, req.get_param_value("locationUserKey"), res);
    }
    const auto user = requireBearerUser(context, req, res);
    if (user) replyJson(res, geofenceList(context, user->username));
}

// Expects a count of at least 1: 1 gives "en pakke", 3 gives "3 pakker".
std::string waitingMessage(std::size_t count, const std::string& pointName) {
    const std::string parcels = count == 1 ? "en pakke" : std::to_string(count) + " pakker";
    return "Du har " + parcels + " som venter på " + pointName + ".";
}

// Having nothing left to collect is a normal answer with "valid" false; only a malformed body is
// an error.
void valid(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const nlohmann::json body = parseJson(req.body);
    const auto keys = body.is_object() ? body.find("packageUserKeys") : body.end();
    const auto location = body.is_object() ? body.find("locationId") : body.end();
    if (!body.is_object() || keys == body.end() || !keys->is_array() || location == body.end() ||
        !location->is_string()) {
        replyError(res, 400, "invalid_request", "invalid_geofence_check",
                   "The body is {\"packageUserKeys\": [{\"key\"}], \"locationId\"}.");
        return;
    }
    std::size_t waiting = 0;
    std::string pointName;
    for (const auto& parcel : context.parcels.all()) {
        if (parcel.status != ParcelStatus::ReadyForPickup || !parcel.pickupPoint ||
            parcel.pickupPoint->unitNumber != location->get<std::string>()) {
            continue;
        }
        // Keys are the inner loop and the first match ends it, so a parcel counts once even if its
        // key was sent twice.
        for (const auto& key : *keys) {
            if (key.is_object() && key.value("key", std::string()) == parcel.userKey) {
                ++waiting;
                pointName = parcel.pickupPoint->name;
                break;
            }
        }
    }
    if (waiting == 0) {
        replyJson(res, {{"valid", false}, {"message", "Ingen pakker venter her lenger."}});
        return;
    }
    replyJson(res, {{"valid", true}, {"message", waitingMessage(waiting, pointName)}});
}

}  // namespace

void addGeofenceService(Router& router, SandboxContext& context) {
    // The dots are escaped because the paths are regular expressions. The keyed route needs a
    // slash after "list", so the two list patterns don't overlap; /list/abc.json yields the key
    // "abc".
    router.on(Method::Get, "/api/receive/locations/list\\.json",
              [&context](const auto& req, auto& res) { list(context, req, res); });
    router.on(
        Method::Get, "/api/receive/locations/list/(.+)\\.json",
        [&context](const auto& req, auto& res) { answerForKey(context, req.matches[1], res); });
    router.on(Method::Post, "/api/receive/locations/valid\\.json",
              [&context](const auto& req, auto& res) { valid(context, req, res); });
}

}  // namespace sandbox
