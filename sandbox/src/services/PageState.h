#pragma once

#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/SandboxContext.h"
#include "model/Parcel.h"

namespace sandbox {

// The text in a hosted page that the server replaces with the page's state.
inline constexpr std::string_view kStateMarker = "/*SANDBOX_STATE*/null";

// {"signedIn", "user", "settings", "query", "parcels": {"receive", "sent"}, "parcel"} for a
// request (the parcel lists stay empty without a session).
nlohmann::json pageState(SandboxContext& context, const httplib::Request& req,
                         const std::optional<Parcel>& parcel);
// Replaces every marker in `html` by the state as script-safe JSON.
std::string injectState(const std::string& html, const nlohmann::json& state);

}  // namespace sandbox
