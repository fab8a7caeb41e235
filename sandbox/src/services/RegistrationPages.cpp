/*
 * Shows the registration form and creates the user it describes. Both handlers first call
 * readOrigin, which tells a registration opened from a login from one opened by itself. A posted
 * form is then checked by profileOf and stored, and the new user either continues the waiting
 * authorization or gets a session cookie and a closing page. One `problem` text carries each
 * refusal back to the form.
 */
#include "services/RegistrationPages.h"

#include <algorithm>
#include <cctype>

#include "crypto/Secrets.h"
#include "http/FormCodec.h"
#include "http/Reply.h"
#include "http/RequestHeaders.h"
#include "services/AuthorizationRequest.h"
#include "services/IdentityPageRenderer.h"
#include "services/SessionCookie.h"

namespace sandbox {
namespace {

using Method = Router::Method;

bool validUsername(const std::string& name) {
    // The length counts bytes. The cast matters because std::isalnum is undefined for negative
    // char values.
    return name.size() >= 2 && name.size() <= 40 &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' ||
                      c == '-';
           });
}

// "NO", "DK" or "SE" for a phone number in international form with 8 to 12 digits.
std::string countryOfPhone(const std::string& phone) {
    // The size includes the plus sign: 9 to 13 characters are 8 to 12 digits, country code among
    // them. Testing it first also guards the accesses that follow against an empty text.
    const bool digits = phone.size() >= 9 && phone.size() <= 13 && phone[0] == '+' &&
                        std::all_of(phone.begin() + 1, phone.end(), [](char c) {
                            return std::isdigit(static_cast<unsigned char>(c)) != 0;
                        });
    if (!digits) return {};
    // "+4791234567" has 11 characters and begins with "+47", so it gives "NO"; a number from
    // elsewhere gives an empty text, which profileOf refuses.
    const std::string code = phone.substr(0, 3);
    if (code == "+47") return "NO";
    if (code == "+45") return "DK";
    if (code == "+46") return "SE";
    return {};
}

// The profile the form describes, or none with the reason in `problem`.
std::optional<UserProfile> profileOf(const NameValueList& form, std::string& problem) {
    // The values are positional and must follow the field order of UserProfile. Email, country and
    // location key start out blank and are filled in below.
    UserProfile profile{valueOf(form, "username"),
                        valueOf(form, "firstName"),
                        valueOf(form, "lastName"),
                        std::nullopt,
                        valueOf(form, "phone"),
                        "",
                        ""};
    const std::string email = valueOf(form, "email");
    // An empty email stays absent and is no error.
    if (!email.empty()) profile.email = email;
    profile.country = countryOfPhone(profile.phone);
    // The first failing test sets the message, so a form with several mistakes reports one at a
    // time.
    if (profile.firstName.empty() || profile.lastName.empty()) {
        problem = "Fyll inn fornavn og etternavn.";
    } else if (profile.country.empty()) {
        problem = "Mobilnummeret må skrives med landskode: +47, +45 eller +46.";
    } else if (email.find('@') == std::string::npos && !email.empty()) {
        problem = "E-postadressen er ikke gyldig.";
    } else if (!validUsername(profile.username)) {
        problem = "Brukernavnet må ha 2 til 40 tegn: bokstaver, tall, punktum, - eller _.";
    } else if (valueOf(form, "password").size() < 4) {
        problem = "Passordet må ha minst 4 tegn.";
    }
    // The text decides the outcome, so callers must pass `problem` in empty; a leftover message
    // would refuse a good form.
    if (!problem.empty()) return std::nullopt;
    profile.locationUserKey = "lu-" + randomToken(4) + "-" + profile.username;
    return profile;
}

// The login the page was opened from; none without "client_id", and a refusal for a wrong one.
bool readOrigin(SandboxContext& context, const NameValueList& fields, httplib::Response& res,
                std::optional<AuthorizationRequest>& origin) {
    // True with `origin` still empty means a registration without a login behind it. False means
    // the refusal is already written to `res`.
    if (valueOf(fields, "client_id").empty()) return true;
    std::string problem;
    origin = AuthorizationRequest::read(fields, context.clients, problem);
    if (!origin) {
        replyHtml(res, IdentityPageRenderer::messagePage("Ravnor", "Ny bruker", problem), 400);
    }
    return origin.has_value();
}

void showRegistration(SandboxContext& context, const httplib::Request& req,
                      httplib::Response& res) {
    std::optional<AuthorizationRequest> origin;
    if (!readOrigin(context, queryFields(req), res, origin)) return;
    replyHtml(res, IdentityPageRenderer::registrationPage(origin, {}, ""));
}

void submitRegistration(SandboxContext& context, const httplib::Request& req,
                        httplib::Response& res) {
    const NameValueList form = formFields(req);
    std::optional<AuthorizationRequest> origin;
    if (!readOrigin(context, form, res, origin)) return;
    std::string problem;
    const auto profile = profileOf(form, problem);
    // The name is claimed by add itself, whose failure is taken as a name in use. It runs only for
    // a form that passed every test.
    if (profile && !context.users.add(*profile, valueOf(form, "password"))) {
        problem = "Brukernavnet er allerede i bruk.";
    }
    if (!problem.empty()) {
        // The posted fields go back to the page so that they can be shown again.
        replyHtml(res, IdentityPageRenderer::registrationPage(origin, form, problem));
        return;
    }
    // An empty `problem` implies a profile, so dereferencing it is sound from here on.
    // completeAuthorization takes over the response, and the session below is opened only without
    // an origin.
    if (origin) return completeAuthorization(context, *origin, *profile, res);
    setSessionCookie(res, context.sessions.open(profile->username), context.addresses.tls());
    replyHtml(res, IdentityPageRenderer::messagePage(
                       "Ravnor", "Ny bruker", "Brukeren er opprettet, og du er logget inn."));
}

}  // namespace

void addRegistrationPages(Router& router, SandboxContext& context) {
    router.on(Method::Get, "/id/registration",
              [&context](const auto& req, auto& res) { showRegistration(context, req, res); });
    router.on(Method::Post, "/id/registration",
              [&context](const auto& req, auto& res) { submitRegistration(context, req, res); });
}

}  // namespace sandbox
