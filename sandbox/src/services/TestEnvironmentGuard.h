#pragma once

#include <string_view>

#include <httplib.h>

#include "sandbox/SandboxOptions.h"

namespace sandbox {

// True for the test environment's protected send pages: paths containing "/hjemlevering" or
// "/toll".
bool isProtectedTestPath(std::string_view path);

// Lets a request through unless it is for a protected path without the test credential, in
// which case it answers 401 with a basic-authentication challenge and returns false.
bool admitToTestEnvironment(const TestCredential& credential, const httplib::Request& req,
                            httplib::Response& res);

}  // namespace sandbox
