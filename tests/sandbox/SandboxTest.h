#pragma once

#include <gtest/gtest.h>

#include "SandboxClient.h"
#include "sandbox/CarrierSandbox.h"

namespace sandbox_test {

// A sandbox with the demo data on a free port, and a client for it; both end with the test.
struct SandboxTest : ::testing::Test {
    sandbox::CarrierSandbox carrier;
    SandboxClient client{carrier};
};

}  // namespace sandbox_test
