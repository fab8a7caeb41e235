/*
 * Plays the browser's part in an OAuth login against the sandbox: it fetches the form, posts it
 * back with the credentials and reads the code from the redirect. Each step that fails ends in an
 * empty string.
 */
#include "support/SandboxLogin.h"

#include <regex>

#include <httplib.h>

#include "platform/net/FormEncoding.h"
#include "platform/net/Url.h"
#include "sandbox/CarrierSandbox.h"

namespace testing_support {
namespace {
constexpr const char* loginPagePath = "/id/api/oauth/authorizations/new";
constexpr const char* loginFormPath = "/id/api/oauth/authorizations";
}  // namespace

std::string sandboxLoginCode(const sandbox::CarrierSandbox& carrier, const std::string& clientID,
                             const std::string& username, const std::string& password,
                             const std::string& state) {
    httplib::Client http("127.0.0.1", carrier.port());
    // clientID and state go into the query as they are, so they must not need percent-encoding.
    const auto form = http.Get(std::string(loginPagePath) + "?response_type=code&client_id=" + clientID +
                               "&redirect_uri=http://localhost&state=" + state);
    if (!form || form->status != 200) return {};
    platform::FormEncoding::Pairs fields;
    // Matches only this attribute order and quoting, and takes values without decoding HTML
    // entities.
    static const std::regex hidden(R"re(<input type="hidden" name="([^"]*)" value="([^"]*)">)re");
    for (std::sregex_iterator it(form->body.begin(), form->body.end(), hidden), end; it != end; ++it) {
        fields.emplace_back((*it)[1], (*it)[2]);
    }
    fields.emplace_back("username", username);
    fields.emplace_back("password", password);
    const auto answer =
        http.Post(loginFormPath, platform::FormEncoding::encode(fields), "application/x-www-form-urlencoded");
    if (!answer) return {};
    // httplib does not follow redirects by default, so the Location is still here to read. The
    // status is not checked; only a code item counts as success.
    const auto location = platform::Url::parse(answer->get_header_value("Location"));
    if (!location) return {};
    for (const auto& [name, value] : location->queryItems()) {
        if (name == "code") return value;
    }
    return {};
}

}  // namespace testing_support
