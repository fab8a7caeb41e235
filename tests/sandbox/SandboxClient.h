#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "sandbox/CarrierSandbox.h"

namespace sandbox_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct ClientPair {
    std::string id;
    std::string secret;
};

// The credentials the sandbox accepts for "main" or "sister".
ClientPair clientOf(const sandbox::CarrierSandbox& carrier, const std::string& brand);
// "Basic " + base64(id:secret).
std::string basicAuthorization(const std::string& user, const std::string& password);
// A form-encoded body.
std::string formBody(const Fields& fields);
// One query member of an absolute or relative address ("" when absent).
std::string queryParameter(const std::string& address, const std::string& name);
// The value of a cookie set by a response ("" when it sets none of that name), and the whole
// Set-Cookie line.
std::string setCookieLine(const httplib::Result& result, const std::string& name);
std::string cookieValueOf(const std::string& setCookieLine);
// The hidden inputs of an HTML form.
Fields hiddenFields(const std::string& html);
nlohmann::json jsonOf(const httplib::Result& result);

struct LoginRedirect {
    int status = 0;
    std::string location;
    std::string code;
    std::string state;
    std::string sessionCookie;  // the value of "_ravnorid_session"
    std::string body;
};

struct Tokens {
    std::string accessToken;
    std::string refreshToken;
    std::string idToken;
    nlohmann::json answer;
};

// Talks to one sandbox the way the app and its web views do.
class SandboxClient {
  public:
    explicit SandboxClient(const sandbox::CarrierSandbox& carrier);

    httplib::Client& http() { return http_; }

    // Opens the login page of `brand`'s client and posts its form with the given credentials.
    LoginRedirect logIn(const std::string& username, const std::string& password,
                        const std::string& state = "1234567", const std::string& brand = "main");
    httplib::Result exchangeCode(const std::string& code, const std::string& nonce,
                                 const std::string& brand = "main",
                                 const std::string& redirectUri = "http://localhost");
    httplib::Result refresh(const std::string& refreshToken, const std::string& brand = "main");
    // Logs in and exchanges the code: the tokens of a signed-in app.
    Tokens signIn(const std::string& username = "demo", const std::string& brand = "main",
                  const std::string& nonce = "777");
    // A session cookie value for the user, through "cookie_tokens" and the start address.
    std::string startSession(const std::string& accessToken);

    httplib::Result getWithBearer(const std::string& path, const std::string& accessToken);
    httplib::Result postFormWithBearer(const std::string& path, const Fields& fields,
                                       const std::string& accessToken);
    httplib::Result getWithCookie(const std::string& path, const std::string& sessionCookie);

  private:
    const sandbox::CarrierSandbox& carrier_;
    httplib::Client http_;
};

}  // namespace sandbox_test
