#pragma once

#include <httplib.h>

namespace sandbox {

// Shuts the connection that carries `req` down in both directions, so that the peer sees the
// connection end without an answer. False when the connection could not be found.
bool dropConnection(const httplib::Request& req);

}  // namespace sandbox
