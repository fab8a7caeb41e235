/*
 * Serves the hosted site from disk, with the page state injected into each HTML file on its way
 * out. The handlers pick a file, and for parcel and search pages also a parcel and a status, then
 * hand over to servePage. Whatever cannot be found or read ends in notFound. A new SiteFiles is
 * built from the site folder for each lookup, so no file content is kept between requests.
 */
#include "services/SitePages.h"

#include <algorithm>
#include <cctype>

#include "http/Reply.h"
#include "services/PageState.h"
#include "services/SessionCookie.h"
#include "services/SiteFiles.h"

namespace sandbox {
namespace {

using Method = Router::Method;

constexpr const char* kBuiltInNotFound =
    "<!DOCTYPE html>\n<html lang=\"nb\"><head><meta charset=\"utf-8\">"
    "<title>Fant ikke siden</title></head><body><h1>Fant ikke siden</h1>"
    "<p>Siden du ba om, finnes ikke.</p></body></html>\n";

// Paths containing "/api/" get a JSON error, since their callers are programs. Others get the
// site's own "404.html", or the built-in page when that file is missing or unreadable, so this
// needs nothing on disk.
void notFound(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    if (req.path.find("/api/") != std::string::npos) {
        replyError(res, 404, "not_found", "unknown_path", "Nothing is served at this path.");
        return;
    }
    const SiteFiles site(context.siteDir);
    const auto page = site.file("404.html");
    const auto html = page ? site.read(*page) : std::nullopt;
    replyHtml(res,
              html ? injectState(*html, pageState(context, req, std::nullopt)) : kBuiltInNotFound,
              404);
}

// `status` applies only if the file can be read; otherwise the answer is the 404 of notFound.
// `parcel` reaches HTML pages alone.
void servePage(SandboxContext& context, const httplib::Request& req, httplib::Response& res,
               const std::filesystem::path& file, const std::optional<Parcel>& parcel, int status) {
    const SiteFiles site(context.siteDir);
    const auto content = site.read(file);
    if (!content) return notFound(context, req, res);
    if (file.extension() == ".html") {
        replyHtml(res, injectState(*content, pageState(context, req, parcel)), status);
        return;
    }
    res.status = status;
    // The browser may store the file but must ask again before using it, so an edited file shows
    // up at once.
    res.set_header("Cache-Control", "no-cache");
    res.set_content(*content, SiteFiles::contentTypeOf(file));
}

void staticFile(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto file = SiteFiles(context.siteDir).resolve(req.path);
    if (!file) return notFound(context, req, res);
    servePage(context, req, res, *file, std::nullopt, 200);
}

// A signed-in user gets the parcel's data only when it is theirs and goes in this direction;
// otherwise the page comes with 404. Without a session the data stays out of the page state, and
// the store is asked only to choose between 200 and 404.
void parcelPage(SandboxContext& context, const httplib::Request& req, httplib::Response& res,
                ParcelDirection direction) {
    const std::string folder = direction == ParcelDirection::Receive ? "receive" : "sent";
    // The template is fetched with `file`, because `resolve` refuses names that start with "_".
    const auto page =
        SiteFiles(context.siteDir).file("sporing/" + folder + "/packages/_package.html");
    if (!page) return notFound(context, req, res);
    const std::string id = req.matches[1];
    const auto user = sessionUser(context, req);
    std::optional<Parcel> parcel;
    bool known = false;
    if (user) {
        parcel = context.parcels.findOwned(user->username, id, direction);
        known = parcel.has_value();
    } else {
        const auto any = context.parcels.find(id);
        known = any && any->direction == direction;
    }
    servePage(context, req, res, *page, parcel, known ? 200 : 404);
}

// A tracking number as typed: blanks removed, letters in capitals.
std::string normalisedTrackingNumber(std::string text) {
    // " ab 12c " becomes "AB12C". The character is taken as unsigned because isspace and toupper
    // are undefined for negative values, which bytes above 127 can be.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void searchPage(SandboxContext& context, const httplib::Request& req, httplib::Response& res) {
    const auto page = SiteFiles(context.siteDir).file("sporing/receive/search.html");
    if (!page) return notFound(context, req, res);
    const auto parcel = context.parcels.find(normalisedTrackingNumber(req.get_param_value("q")));
    // A search without a match is still a page of its own, so the status stays 200 and the state
    // simply holds no parcel.
    servePage(context, req, res, *page, parcel, 200);
}

}  // namespace

void addSitePages(Router& router, SandboxContext& context) {
    router.on(Method::Get, "/sporing/receive/packages/([^/]+)\\.html",
              [&context](const auto& req, auto& res) {
                  parcelPage(context, req, res, ParcelDirection::Receive);
              });
    router.on(Method::Get, "/sporing/sent/packages/([^/]+)\\.html",
              [&context](const auto& req, auto& res) {
                  parcelPage(context, req, res, ParcelDirection::Sent);
              });
    router.on(Method::Get, "/sporing/receive/search\\.html",
              [&context](const auto& req, auto& res) { searchPage(context, req, res); });
    // This pattern also matches the three addresses above, so it has to be registered after them.
    router.on(Method::Get, ".*",
              [&context](const auto& req, auto& res) { staticFile(context, req, res); });
    // Files are served for GET only; an unclaimed path under these methods goes straight to
    // notFound, even if a file exists there.
    for (const auto method : {Method::Post, Method::Put, Method::Delete}) {
        router.on(method, ".*",
                  [&context](const auto& req, auto& res) { notFound(context, req, res); });
    }
}

}  // namespace sandbox
