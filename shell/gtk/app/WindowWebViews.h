#pragma once

#include <nlohmann/json.hpp>

namespace trakko {

// The web views in the window's view tree, depth first, each as the dump describes a web view
// ("owner", "url", "loading"); the window's pages confirm native messages themselves, so
// there is no "pending".
nlohmann::json windowWebViews();

}  // namespace trakko
