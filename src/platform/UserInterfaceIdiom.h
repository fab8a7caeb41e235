#pragma once

namespace platform {

// The kind of device the interface is laid out for.
enum class UserInterfaceIdiom { unspecified, phone, pad, other };

}  // namespace platform
