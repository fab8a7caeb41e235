#pragma once

#include <string>

namespace sandbox {
class CarrierSandbox;
}

namespace testing_support {

// Logs in on the sandbox's real login form with a plain HTTP client (GET the form, POST it
// with its hidden fields) and answers the code of the redirect to http://localhost; empty when
// the login failed.
std::string sandboxLoginCode(const sandbox::CarrierSandbox& carrier, const std::string& clientID,
                             const std::string& username, const std::string& password,
                             const std::string& state = "1");

}  // namespace testing_support
