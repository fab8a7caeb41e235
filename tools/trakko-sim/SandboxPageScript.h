#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
struct LoadedDocument;
}

namespace sim {

// What a page of the carrier sandbox sends over the bridge as soon as it has loaded, read off
// the page the way its own script would: the page names its script ("ParcelList.start(\"receive\")")
// and carries its state (window.SANDBOX_STATE). The parcel lists send "route" with their
// title, the "refresh" bar button and the addresses to intercept; a parcel, the search page
// and the feedback page send their "route"; each of them then sends "reAuthenticate" when
// its state says the web session is not signed in. The send flow's start page sends its
// "route" with the flow's pages to intercept, and "reAuthenticate" when it was asked to force
// the authentication of a user not signed in. Other pages send nothing on their own.
namespace SandboxPageScript {

using BridgeEvent = std::pair<std::string, nlohmann::json>;

std::vector<BridgeEvent> onLoad(const platform::LoadedDocument& document);

// The page's title for the application (its meta "app-title"), when it has one.
std::optional<std::string> appTitle(const std::string& html);

// The page state the sandbox put into the page; null when it has none.
nlohmann::json pageState(const std::string& html);

}  // namespace SandboxPageScript
}  // namespace sim
