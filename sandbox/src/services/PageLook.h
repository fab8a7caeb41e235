#pragma once

#include <string>

#include <httplib.h>

namespace sandbox {

// How an HTML page is dressed for the client that asked for it, from its user agent: inside
// the application (the agent names "Trakko/") the page leaves out its own site header, since
// the application's navigation bar stands above it; the sister brand's application (its
// agent ends in "RavnorApp/VeskoApp", the brand's application name) gets the sister brand's
// colours. Both become classes of the
// page's <html> element ("in-app", "brand-vesko"), which carrier.css styles.
struct PageLook {
    bool inApp = false;
    bool sisterBrand = false;

    static PageLook ofRequest(const httplib::Request& req);
    // The page with the classes added to its <html> element; unchanged when there are none
    // or it has no such element.
    std::string dress(const std::string& html) const;
};

// Dresses the HTML answer (and no other) for the request's client.
void dressHtmlAnswer(const httplib::Request& req, httplib::Response& res);

}  // namespace sandbox
