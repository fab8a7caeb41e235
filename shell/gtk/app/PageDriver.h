#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class WebView;
namespace gtk {
class GtkFrontEnd;
}
}  // namespace platform

namespace trakko {

// Acts on the real pages in the window as a user would, and waits on the real loop: the web
// view that shows now, a form filled in and sent, a link followed, a script's answer.
class PageDriver {
public:
    // How long waiting for the network and the web engine may take in real time.
    static constexpr double settleLimitSeconds = 20;

    explicit PageDriver(platform::gtk::GtkFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

    // The web view of the front screen (the one the user sees); none when it shows none.
    static std::shared_ptr<platform::WebView> shownWebView();

    // Runs the script in the page and waits for its answer; none when it failed or timed out.
    std::optional<nlohmann::json> evaluate(platform::WebView& webView, const std::string& script);
    // The actions below wait a short while for what they act on, as pages draw it with scripts.
    // Fills the login form's "username" and "password" and submits it as the user does.
    bool submitLogin(platform::WebView& webView, const std::string& username, const std::string& password);
    // Clicks the first link whose address contains the text; false when there is none.
    bool clickLinkContaining(platform::WebView& webView, const std::string& text);
    // Follows a link as the user does: an "http:" or "https:" address through a link to it;
    // any other text by clicking the first link whose address contains it, or, when none does
    // and the text starts with "/", through a link to that address on the page's server.
    // False when there is nothing to follow.
    bool followLink(platform::WebView& webView, const std::string& text);
    // The page's bridge script sends the event (Jockey.send); its identifier, none when the
    // page has no bridge script.
    std::optional<long long> sendEvent(platform::WebView& webView, const std::string& type,
                                       const nlohmann::json& payload);
    // Waits until nothing is due on the main queue, no transfer or page load is under way, and
    // that has held for a short while (bridge messages travel through page timers).
    bool settle(double limitSeconds = settleLimitSeconds);

private:
    bool quiet() const;
    bool clickLink(platform::WebView& webView, const std::string& text, bool followAddresses);
    bool answersTrue(platform::WebView& webView, const std::string& script);

    platform::gtk::GtkFrontEnd& frontEnd_;
};

}  // namespace trakko
