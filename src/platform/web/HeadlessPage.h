#pragma once

#include <map>
#include <string>

#include "platform/web/Navigation.h"

namespace platform {

class HeadlessWebEngine;
class WebView;

// What the page shown in a headless web view does on its own: navigate a frame (a bridge
// event does so), follow a link, submit its form. Each goes to the delegate's action decision
// like the page's own navigations do, and loads when allowed. Every action answers false, and
// does nothing, when the web view has no headless engine.
class HeadlessPage {
public:
    explicit HeadlessPage(WebView& webView);

    // The page (or a script in it) navigates a frame to the address, as written.
    bool pageNavigates(const std::string& url, NavigationType type = NavigationType::other, bool mainFrame = true);
    // A script of an embedded frame showing frameDocumentURL navigates a frame of its own.
    bool subFrameNavigates(const std::string& frameDocumentURL, const std::string& url);
    // The user follows a link; a relative address resolves against the page's address.
    bool followLink(const std::string& url);
    // The user submits the page's first form: its fields (hidden ones included), with the
    // given values put in (a name the form lacks is added), sent to the form's action with
    // its method (POST: an "application/x-www-form-urlencoded" body). False when the page has
    // no form.
    bool submitForm(const std::map<std::string, std::string>& values = {});

private:
    WebView& webView_;
    HeadlessWebEngine* engine_;
};

}  // namespace platform
