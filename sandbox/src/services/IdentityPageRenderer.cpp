/*
 * Builds the login, registration and message pages as complete HTML strings, without keeping any
 * state. Each public method assembles its content from small helpers and passes it to layout,
 * which adds the head, the brand header and the closing script. The parameters of the
 * authorization request travel along as hidden fields and in the registration link, so the login
 * can continue after a form is posted. Escaping is split: helpers escape the values they insert,
 * and layout takes the content as finished HTML.
 */
#include "services/IdentityPageRenderer.h"

#include "http/FormCodec.h"
#include "http/HtmlText.h"

namespace sandbox {
namespace {

// Lets the app open registration with "$('.js-register-link').click()" on pages without jQuery.
constexpr const char* kSelectorShim =
    "<script>window.$ = window.$ || function (selector) {"
    " var nodes = Array.prototype.slice.call(document.querySelectorAll(selector));"
    " return { click: function () { nodes.forEach(function (n) { n.click(); }); return this; } };"
    " };</script>";

}  // namespace

// Title and brand are escaped here, but "content" goes in as it is, so callers must escape any
// user text in it beforehand. The script stands at the end of the body and leaves an existing
// window.$ in place.
std::string IdentityPageRenderer::layout(const std::string& brand, const std::string& title,
                                         const std::string& content) {
    // The sister brand's logins are in its colours wherever they are opened.
    const std::string classes = brand == "Vesko" ? " class=\"brand-vesko\"" : "";
    return "<!DOCTYPE html>\n<html lang=\"nb\"" + classes + "><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           htmlEscape(title) + " – " + htmlEscape(brand) +
           " ID</title>"
           "<link rel=\"stylesheet\" href=\"/static/carrier.css\"></head>\n"
           "<body class=\"identity-page\"><header class=\"brand-bar\"><span class=\"brand-mark\">" +
           htmlEscape(brand) +
           "</span><span class=\"brand-sub\">ID</span></header>\n"
           "<main class=\"page\"><h1 class=\"page-title\">" +
           htmlEscape(title) + "</h1>\n" + content + "</main>\n" + kSelectorShim +
           "\n</body></html>\n";
}

// Names are escaped as well as values, since both end up inside quoted attributes. An empty list
// gives an empty string.
std::string IdentityPageRenderer::hiddenFields(const NameValueList& fields) {
    std::string html;
    for (const auto& [name, value] : fields) {
        html += "<input type=\"hidden\" name=\"" + htmlEscape(name) + "\" value=\"" +
                htmlEscape(value) + "\">\n";
    }
    return html;
}

// Only "value" is escaped. The other texts are inserted raw and must be fixed strings from this
// code, never request data. "name" doubles as the element id that the label points to, so it may
// occur only once per page.
std::string IdentityPageRenderer::input(const char* name, const char* label, const char* type,
                                        const char* autocomplete, const std::string& value,
                                        bool required) {
    // The leading std::string makes the chain a string concatenation; two plain literals can't be
    // joined with +.
    return std::string("<div class=\"field\"><label class=\"field-label\" for=\"") + name + "\">" +
           label + "</label>\n<input class=\"field-input\" id=\"" + name + "\" name=\"" + name +
           "\" type=\"" + type + "\" autocomplete=\"" + autocomplete + "\" value=\"" +
           htmlEscape(value) + "\"" + (required ? " required" : "") + "></div>\n";
}

// Returns nothing for an empty error, which lets the pages call it unconditionally.
std::string IdentityPageRenderer::errorBlock(const std::string& error) {
    if (error.empty()) return {};
    return "<p class=\"notice notice-error\" role=\"alert\">" + htmlEscape(error) + "</p>\n";
}

// Keeps the username after a failed attempt but leaves the password field empty. The link's
// js-register-link class is what the app's scripted click looks for, so renaming it breaks that
// way into registration.
std::string IdentityPageRenderer::loginPage(const AuthorizationRequest& request,
                                            const std::string& username, const std::string& error) {
    const std::string content =
        errorBlock(error) +
        "<form method=\"post\" action=\"/id/api/oauth/authorizations\" class=\"card "
        "login-form\">\n" +
        hiddenFields(request.parameters()) +
        input("username", "Brukernavn", "text", "username", username, true) +
        input("password", "Passord", "password", "current-password", "", true) +
        "<button class=\"button\" type=\"submit\">Logg inn</button>\n</form>\n"
        "<p class=\"muted\">Ny bruker? <a class=\"js-register-link\" href=\"/id/registration?" +
        htmlEscape(request.query()) + "\">Registrer deg</a></p>\n";
    return layout(request.brandName(), "Logg inn", content);
}

// Shows the form again with the earlier entries after an error. Only the email is optional, and
// the browser alone enforces "required", so the handler of the post has to check the fields
// itself.
std::string IdentityPageRenderer::registrationPage(
    const std::optional<AuthorizationRequest>& request, const NameValueList& values,
    const std::string& error) {
    const auto value = [&](const char* name) { return valueOf(values, name); };
    const std::string content =
        errorBlock(error) +
        "<form method=\"post\" action=\"/id/registration\" class=\"card registration-form\">\n" +
        (request ? hiddenFields(request->parameters()) : std::string()) +
        input("firstName", "Fornavn", "text", "given-name", value("firstName"), true) +
        input("lastName", "Etternavn", "text", "family-name", value("lastName"), true) +
        input("email", "E-post (valgfri)", "email", "email", value("email"), false) +
        input("phone", "Mobilnummer (+47, +45 eller +46)", "tel", "tel", value("phone"), true) +
        input("username", "Brukernavn", "text", "username", value("username"), true) +
        input("password", "Passord", "password", "new-password", "", true) +
        "<button class=\"button\" type=\"submit\">Opprett bruker</button>\n</form>\n";
    // Opened without a login there is no request to take the brand from, so the page falls back to
    // Ravnor and carries no hidden fields.
    return layout(request ? request->brandName() : "Ravnor", "Ny bruker", content);
}

std::string IdentityPageRenderer::messagePage(const std::string& brand, const std::string& title,
                                              const std::string& text) {
    // The text is escaped here because layout won't do it, so callers pass plain text, not markup.
    return layout(brand, title, "<div class=\"card\"><p>" + htmlEscape(text) + "</p></div>\n");
}

}  // namespace sandbox
