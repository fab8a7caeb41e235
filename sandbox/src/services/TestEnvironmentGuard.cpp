/*
 * Puts HTTP basic authentication in front of some paths and lets the rest pass without looking at
 * their headers. When admission is refused, the response is already complete with its 401 and
 * challenge, so the caller must stop handling the request.
 */
#include "services/TestEnvironmentGuard.h"

#include "crypto/Secrets.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"

namespace sandbox {

bool isProtectedTestPath(std::string_view path) {
    // The text may stand anywhere in the path and need not be a whole segment: "/x/tollbooth" is
    // protected too.
    return path.find("/hjemlevering") != std::string_view::npos ||
           path.find("/toll") != std::string_view::npos;
}

bool admitToTestEnvironment(const TestCredential& credential, const httplib::Request& req,
                            httplib::Response& res) {
    if (!isProtectedTestPath(req.path)) return true;
    const auto given = basicCredentials(req);
    // Both comparisons always run, so the answer time does not tell which part was wrong.
    const bool userMatches = given && constantTimeEquals(given->username, credential.username);
    const bool passwordMatches = given && constantTimeEquals(given->password, credential.password);
    if (userMatches && passwordMatches) return true;
    // This header is what makes a browser ask for a name and password; charset tells it to encode
    // them as UTF-8.
    res.set_header("WWW-Authenticate", "Basic realm=\"Ravnor testmiljø\", charset=\"UTF-8\"");
    replyHtml(res,
              "<!DOCTYPE html><html lang=\"nb\"><head><meta charset=\"utf-8\">"
              "<title>Innlogging kreves</title></head><body><p>Denne siden i testmiljøet krever "
              "brukernavn og passord.</p></body></html>",
              401);
    return false;
}

}  // namespace sandbox
