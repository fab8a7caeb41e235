/*
 * Adds class names to the html start tag of an answer, chosen by the User-Agent header. ofRequest
 * turns the agent into two flags, dress finds the tag by text search and merges in the classes
 * still absent, and dressHtmlAnswer replaces the response body with the result. Dressing a page
 * twice for the same client changes nothing the second time.
 */
#include "services/PageLook.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace sandbox {
namespace {

constexpr const char* kApplicationMark = "Trakko/";
constexpr const char* kSisterBrandMark = "RavnorApp/VeskoApp";

// The prefix must be given in lower case, as only the text is lowered. `at` may not lie beyond the
// text's end, or the subtraction wraps around.
bool startsWithNoCase(const std::string& text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
    }
    return true;
}

// Where the <html> element's start tag ends ('>'), or npos.
std::size_t htmlTagEnd(const std::string& html, std::size_t& start) {
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (!startsWithNoCase(html, at, "<html")) continue;
        const std::size_t after = at + 5;
        // The next character must end the name, so a longer one such as "html5" is passed over.
        if (after < html.size() && (html[after] == '>' || std::isspace(static_cast<unsigned char>(html[after])))) {
            start = at;
            return html.find('>', at);
        }
    }
    return std::string::npos;
}

}  // namespace

PageLook PageLook::ofRequest(const httplib::Request& req) {
    const std::string agent = req.get_header_value("User-Agent");
    PageLook look;
    look.inApp = agent.find(kApplicationMark) != std::string::npos;
    look.sisterBrand = agent.find(kSisterBrandMark) != std::string::npos;
    return look;
}

std::string PageLook::dress(const std::string& html) const {
    std::size_t start = 0;
    const std::size_t end = htmlTagEnd(html, start);
    if (end == std::string::npos) return html;
    const std::string tag = html.substr(start, end - start);
    // The leading space keeps an attribute such as data-class from matching; the 8 added below is
    // the length of this search text.
    const std::size_t existing = tag.find(" class=\"");
    const std::string present =
        existing == std::string::npos ? std::string() : tag.substr(existing + 8, tag.find('"', existing + 8) - existing - 8);
    std::string added;
    for (const auto& [wanted, name] : {std::pair{inApp, "in-app"}, std::pair{sisterBrand, "brand-vesko"}}) {
        // Spaces around both sides make this a whole-name comparison: "in-app" is not found in
        // "in-app-wide".
        if (wanted && (" " + present + " ").find(std::string(" ") + name + " ") == std::string::npos)
            added += std::string(added.empty() ? "" : " ") + name;
    }
    if (added.empty()) return html;
    std::string dressed = html;
    if (existing != std::string::npos) {
        // Offsets within the tag count from `start`. A class value "dark" becomes "in-app dark".
        dressed.insert(start + existing + 8, added + " ");
    } else {
        dressed.insert(end, " class=\"" + added + "\"");
    }
    return dressed;
}

void dressHtmlAnswer(const httplib::Request& req, httplib::Response& res) {
    if (res.get_header_value("Content-Type").find("text/html") == std::string::npos) return;
    res.body = PageLook::ofRequest(req).dress(res.body);
}

}  // namespace sandbox
