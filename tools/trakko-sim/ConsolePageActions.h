#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleHost.h"

namespace sim {

class PageHostRegistry;

// The page commands on the headless run: they act on the console's page of the front
// screen's web view (ConsolePageHost), as the user and the page's own script would.
namespace ConsolePageActions {

// Submits the page's form with the "username" and "password" put in.
Refusal submitLogin(const PageHostRegistry& pages, const std::string& user, const std::string& password);
Refusal sendEvent(const PageHostRegistry& pages, const std::string& type, const nlohmann::json& payload);
// Follows the link; a relative address resolves against the page's address.
Refusal followLink(const PageHostRegistry& pages, const std::string& url);
Refusal confirm(const PageHostRegistry& pages, std::optional<long long> id);

}  // namespace ConsolePageActions
}  // namespace sim
