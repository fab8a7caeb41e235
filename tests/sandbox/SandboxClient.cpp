/*
 * Plays the app's part against a running sandbox over plain HTTP. A sign-in goes through logIn,
 * which fetches the login form and posts it back, then through exchangeCode, which trades the code
 * from the redirect for tokens; startSession then trades an access token for a session cookie. The
 * free functions build request parts and pick values out of answers, mostly giving an empty value
 * where nothing is found. Requests share one HTTP client that keeps no cookies, so tokens and
 * session values pass through the caller.
 */
#include "SandboxClient.h"

#include <openssl/evp.h>

#include <regex>

namespace sandbox_test {

// at() throws for an unknown brand, so a misspelt one ends the test instead of sending empty
// credentials.
ClientPair clientOf(const sandbox::CarrierSandbox& carrier, const std::string& brand) {
    const auto& client = carrier.settings().at("clients").at(brand);
    return {client.at("clientID").get<std::string>(), client.at("clientSecret").get<std::string>()};
}

std::string basicAuthorization(const std::string& user, const std::string& password) {
    const std::string plain = user + ":" + password;
    // Base64 writes four characters for every three bytes begun, and EVP_EncodeBlock adds a NUL.
    // "ab:cd" has 5 bytes, so the buffer holds 4 * 2 + 1 = 9.
    std::string encoded(4 * ((plain.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(plain.data()),
                                       static_cast<int>(plain.size()));
    // The returned length leaves out the NUL, which must not end up in the header: 9 shrinks to 8.
    encoded.resize(static_cast<std::size_t>(length));
    return "Basic " + encoded;
}

std::string formBody(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        // Both sides are encoded so that a '&' or '=' inside a value can't be read as a separator.
        body += httplib::detail::encode_query_param(name) + "=" +
                httplib::detail::encode_query_param(value);
    }
    return body;
}

std::string queryParameter(const std::string& address, const std::string& name) {
    const auto mark = address.find('?');
    if (mark == std::string::npos) return {};
    httplib::Params params;
    httplib::detail::parse_query_text(address.substr(mark + 1), params);
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::string setCookieLine(const httplib::Result& result, const std::string& name) {
    if (!result) return {};
    const std::size_t count = result->get_header_value_count("Set-Cookie");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = result->get_header_value("Set-Cookie", i);
        // The '=' belongs to the prefix, so asking for "a" doesn't find a cookie named "ab".
        if (line.rfind(name + "=", 0) == 0) return line;
    }
    return {};
}

std::string cookieValueOf(const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) return {};
    // "n=abc; Path=/" gives "abc". Without a ';' the length becomes huge and substr stops at the
    // end of the line.
    return line.substr(equals + 1, line.find(';') - equals - 1);
}

Fields hiddenFields(const std::string& html) {
    // Matches only inputs written exactly like this, with type, name and value in that order.
    // Values are returned as they stand in the HTML, with entities left undecoded.
    static const std::regex kHidden(R"re(<input type="hidden" name="([^"]*)" value="([^"]*)">)re");
    Fields fields;
    for (std::sregex_iterator it(html.begin(), html.end(), kHidden), end; it != end; ++it) {
        fields.emplace_back((*it)[1], (*it)[2]);
    }
    return fields;
}

nlohmann::json jsonOf(const httplib::Result& result) {
    if (!result) return nlohmann::json();
    // With exceptions off, a body that isn't JSON gives a discarded value. Neither that nor the
    // null of a failed request is an object, so is_object() catches both.
    return nlohmann::json::parse(result->body, nullptr, false);
}

// The sandbox must outlive the client, which holds a reference to it and reads its port only here.
SandboxClient::SandboxClient(const sandbox::CarrierSandbox& carrier)
    : carrier_(carrier), http_("127.0.0.1", carrier.port()) {
    http_.set_read_timeout(20, 0);
}

// The status stays 0 when the form can't be fetched or the post gets no answer, which sets those
// cases apart from refused credentials.
LoginRedirect SandboxClient::logIn(const std::string& username, const std::string& password,
                                   const std::string& state, const std::string& brand) {
    const ClientPair client = clientOf(carrier_, brand);
    LoginRedirect login;
    // The state goes into the query unencoded, so callers pass text that needs no escaping.
    const auto form =
        http_.Get("/id/api/oauth/authorizations/new?response_type=code&client_id=" + client.id +
                  "&redirect_uri=http://localhost&state=" + state);
    if (!form || form->status != 200) return login;
    // The form's hidden fields go back with the credentials, as a browser would send them.
    Fields fields = hiddenFields(form->body);
    fields.emplace_back("username", username);
    fields.emplace_back("password", password);
    const auto answer = http_.Post("/id/api/oauth/authorizations", formBody(fields),
                                   "application/x-www-form-urlencoded");
    if (!answer) return login;
    login.status = answer->status;
    login.body = answer->body;
    // The HTTP client doesn't follow redirects by default, which is why the code and state can be
    // read from the Location header here.
    login.location = answer->get_header_value("Location");
    login.code = queryParameter(login.location, "code");
    login.state = queryParameter(login.location, "state");
    login.sessionCookie = cookieValueOf(setCookieLine(answer, "_ravnorid_session"));
    return login;
}

// The brand must be the one the code was issued to, since its credentials go into the header. The
// default redirect address repeats the one logIn sends.
httplib::Result SandboxClient::exchangeCode(const std::string& code, const std::string& nonce,
                                            const std::string& brand,
                                            const std::string& redirectUri) {
    const ClientPair client = clientOf(carrier_, brand);
    const httplib::Headers headers = {
        {"Authorization", basicAuthorization(client.id, client.secret)}};
    return http_.Post("/id/api/oauth/accesstoken", headers,
                      formBody({{"grant_type", "authorization_code"},
                                {"code", code},
                                {"nonce", nonce},
                                {"redirect_uri", redirectUri}}),
                      "application/x-www-form-urlencoded");
}

httplib::Result SandboxClient::refresh(const std::string& refreshToken, const std::string& brand) {
    const ClientPair client = clientOf(carrier_, brand);
    const httplib::Headers headers = {
        {"Authorization", basicAuthorization(client.id, client.secret)}};
    return http_.Post("/id/api/oauth/accesstoken", headers,
                      formBody({{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}}),
                      "application/x-www-form-urlencoded");
}

Tokens SandboxClient::signIn(const std::string& username, const std::string& brand,
                             const std::string& nonce) {
    // The password is fixed, so this works only for users whose password is "demo". After a failed
    // login the exchange is still sent, with an empty code.
    const LoginRedirect login = logIn(username, "demo", "1234567", brand);
    const auto answer = exchangeCode(login.code, nonce, brand);
    Tokens tokens;
    tokens.answer = jsonOf(answer);
    if (!tokens.answer.is_object()) return tokens;
    // An error object lacks these members, so the tokens stay empty while the answer keeps the
    // details.
    tokens.accessToken = tokens.answer.value("access_token", "");
    tokens.refreshToken = tokens.answer.value("refresh_token", "");
    tokens.idToken = tokens.answer.value("id_token", "");
    return tokens;
}

std::string SandboxClient::startSession(const std::string& accessToken) {
    const httplib::Headers headers = {{"Authorization", "Bearer " + accessToken}};
    const auto answer =
        http_.Post("/id/api/cookie_tokens", headers, "", "application/x-www-form-urlencoded");
    const std::string address = jsonOf(answer).value("startSessionUri", "");
    const std::string path = address.substr(std::min(address.size(), carrier_.baseURL().size()));
    return cookieValueOf(setCookieLine(http_.Get(path), "_ravnorid_session"));
}

httplib::Result SandboxClient::getWithBearer(const std::string& path,
                                             const std::string& accessToken) {
    return http_.Get(path, {{"Authorization", "Bearer " + accessToken}});
}

httplib::Result SandboxClient::postFormWithBearer(const std::string& path, const Fields& fields,
                                                  const std::string& accessToken) {
    return http_.Post(path, {{"Authorization", "Bearer " + accessToken}}, formBody(fields),
                      "application/x-www-form-urlencoded");
}

httplib::Result SandboxClient::getWithCookie(const std::string& path,
                                             const std::string& sessionCookie) {
    return http_.Get(path, {{"Cookie", "_ravnorid_session=" + sessionCookie}});
}

}  // namespace sandbox_test
