#pragma once

#include <string>

#include <glib.h>

#include "platform/net/Error.h"

namespace platform::gtk {

// The platform error for a load that WebKitGTK reports failed: cancelled (-999), interrupted by
// a policy decision (WebKitErrorDomain 102), timed out (-1001), connection lost (-1005), no
// network (-1009), and the other transport failures by their nearest URL-loading code.
Error errorOfLoadFailure(const GError* error, const std::string& failingURL);

}  // namespace platform::gtk
