/*
 * Builds the JSON state a hosted page starts with and splices it into the page's text. pageState
 * takes the user from the session and loads parcel lists for that user only, while the single
 * parcel comes from the caller. injectState works on any JSON value and needs no request.
 */
#include "services/PageState.h"

#include "http/JsonText.h"
#include "http/RequestHeaders.h"
#include "services/SessionCookie.h"

namespace sandbox {
namespace {

nlohmann::json pageList(const std::vector<Parcel>& parcels) {
    // An explicit array makes an empty list come out as [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& parcel : parcels) list.push_back(parcel.pageJson());
    return list;
}

nlohmann::json queryObject(const httplib::Request& req) {
    nlohmann::json query = nlohmann::json::object();
    // A name that occurs twice in the query keeps its last value.
    for (const auto& [name, value] : queryFields(req)) query[name] = value;
    return query;
}

}  // namespace

nlohmann::json pageState(SandboxContext& context, const httplib::Request& req,
                         const std::optional<Parcel>& parcel) {
    const auto user = sessionUser(context, req);
    nlohmann::json parcels = {{"receive", nlohmann::json::array()},
                              {"sent", nlohmann::json::array()}};
    if (user) {
        parcels["receive"] =
            pageList(context.parcels.ofOwner(user->username, ParcelDirection::Receive));
        parcels["sent"] = pageList(context.parcels.ofOwner(user->username, ParcelDirection::Sent));
    }
    // All six keys are present in each answer; a missing user or parcel is null.
    return {{"signedIn", user.has_value()},
            {"user", user ? user->pageJson() : nlohmann::json(nullptr)},
            {"settings", context.addresses.pageSettings()},
            {"query", queryObject(req)},
            {"parcels", std::move(parcels)},
            {"parcel", parcel ? parcel->pageJson() : nlohmann::json(nullptr)}};
}

std::string injectState(const std::string& html, const nlohmann::json& state) {
    const std::string json = scriptSafeJsonText(state);
    std::string out;
    std::size_t from = 0;
    for (auto at = html.find(kStateMarker); at != std::string::npos;
         at = html.find(kStateMarker, from)) {
        out.append(html, from, at - from);
        out += json;
        // The search goes on behind the marker in the source page, so marker text inside the
        // inserted state is not replaced again.
        from = at + kStateMarker.size();
    }
    // Copies the rest, which is the whole page when it has no marker.
    out.append(html, from, std::string::npos);
    return out;
}

}  // namespace sandbox
