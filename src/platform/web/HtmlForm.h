#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/FormEncoding.h"
#include "platform/web/URLRequest.h"

namespace platform {

// A form of a page, as the page would submit it: method, target address, and the fields in
// document order.
struct HtmlForm {
    std::string method = "GET";  // "GET" or "POST"
    std::string action;          // absolute; empty when it cannot be resolved
    FormEncoding::Pairs fields;

    // The first form of the page. Its action resolves against the page's address (an absent
    // or empty action is the page's address). Fields: named "input" elements other than
    // buttons and files (check boxes and radio buttons only when checked), "textarea" and
    // "select" (the selected option, else the first); disabled ones are left out.
    static std::optional<HtmlForm> firstIn(std::string_view html, const std::string& documentURL);

    // Puts the values into the fields of those names (the first of each name); a name the
    // form lacks is added at the end.
    void fill(const std::map<std::string, std::string>& values);

    // The request the submission sends: POST with an "application/x-www-form-urlencoded"
    // body, or GET with the fields as the action's query. None without an action.
    std::optional<URLRequest> request() const;
};

}  // namespace platform
