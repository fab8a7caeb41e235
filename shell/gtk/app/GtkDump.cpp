/*
 * Builds one JSON object describing what the window shows at the moment of the call. compose()
 * runs from top to bottom, letting the shared screen and session helpers write straight into the
 * object and filling the remaining keys from the static readers here. A part that does not exist
 * is written as null or an empty array, so its key is still present.
 */
#include "gtk/app/GtkDump.h"

#include "ScreenDump.h"
#include "ScreenLocator.h"
#include "SessionDump.h"
#include "SimSandbox.h"
#include "app/KDVAppDelegate.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/net/CookieStore.h"
#include "platform/screen/Label.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"
#include "platform/web/ProcessPool.h"
#include "platform/web/WebView.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace trakko {
namespace {

using nlohmann::json;

// Lists name and domain only; cookie values stay out of the dump.
json cookies(const platform::CookieStore& store) {
    json list = json::array();
    for (const auto& cookie : store.allCookies()) list.push_back({{"name", cookie.name}, {"domain", cookie.domain}});
    return list;
}

// Walks the view tree depth first, a parent before its subviews, and goes on below a web view too.
// The owner is null when no screen claims the view.
void collectWebViews(platform::View& view, json& list) {
    if (auto* web = dynamic_cast<platform::WebView*>(&view)) {
        const auto owner = sim::ScreenLocator::ownerOf(*web);
        list.push_back({{"owner", owner ? json(owner->className()) : json(nullptr)},
                        {"url", web->url()},
                        {"loading", web->isLoading()}});
    }
    for (const auto& subview : view.subviews()) collectWebViews(*subview, list);
}

}  // namespace

json GtkDump::webViews() {
    json list = json::array();
    if (platform::Window* window = sim::ScreenLocator::window()) collectWebViews(*window->view(), list);
    return list;
}

json GtkDump::indicator() {
    const RVNGlobalActivityIndicator& loader = RVNGlobalActivityIndicator::sharedLoader();
    // Being attached is not enough: a hidden or fully transparent loader counts as not visible.
    // The text is reported either way.
    const bool visible = loader.superview() != nullptr && !loader.isHidden() && loader.alpha() > 0;
    const auto& label = loader.isStillLoadingLabel();
    return {{"visible", visible}, {"text", label ? json(label->text()) : json(nullptr)}};
}

const char* GtkDump::applicationState() {
    switch (platform::Application::sharedApplication().applicationState()) {
    case platform::Application::State::active: return "active";
    case platform::Application::State::inactive: return "inactive";
    default: return "background";
    }
}

json GtkDump::compose() {
    json dump = json::object();
    sim::ScreenDump::addTo(dump);
    dump["webViews"] = webViews();
    dump["cookies"] = cookies(platform::Environment::current().sharedCookieStore());
    KDVAppDelegate* delegate = KDVAppDelegate::sharedDelegate();
    dump["webCookies"] = delegate && delegate->processPool() ? cookies(delegate->processPool()->cookieStore()) : json::array();
    sim::SessionDump::addTo(dump);
    // Taking the requests empties the sandbox's list, so a second compose() right after the first
    // does not repeat them. Null means there is no sandbox, as opposed to an empty list.
    dump["requests"] = sandbox_ ? sandbox_->takeRequests() : json(nullptr);
    dump["indicator"] = indicator();
    dump["applicationState"] = applicationState();
    return dump;
}

}  // namespace trakko
