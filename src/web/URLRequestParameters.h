#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/web/URLRequest.h"

// The request's query as parameters: items split at "&", each split at "=" into a key and a
// value (percent escapes replaced, anything after a second "=" ignored, an item without "="
// giving an empty value); a later key replaces an earlier one. None without a query or with
// an empty one.
std::optional<std::map<std::string, std::string>> rvn_parametersDictionary(const platform::URLRequest& request);
