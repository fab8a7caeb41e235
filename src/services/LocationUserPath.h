#pragma once

#include <string>
#include <string_view>

// The logged-out form of a tracking-service path: the path without the extension of its last
// segment, then "/", the location user key as one percent-encoded path segment, and ".json".
// "/api/receive/locations/list.json" with "k" gives "/api/receive/locations/list/k.json".
std::string locationUserPath(std::string_view path, std::string_view locationUserKey);
