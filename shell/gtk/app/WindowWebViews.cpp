/*
 * Walks the view tree from the window's root and appends a description of each web view, a parent
 * before its subviews; without a window the result is an empty array, not null.
 */
#include "gtk/app/WindowWebViews.h"

#include "ScreenLocator.h"
#include "WebDump.h"
#include "platform/screen/View.h"
#include "platform/screen/Window.h"
#include "platform/web/WebView.h"

namespace trakko {
namespace {

void collect(const platform::View& view, nlohmann::json& list) {
    if (const auto* web = dynamic_cast<const platform::WebView*>(&view)) list.push_back(sim::WebDump::describe(*web));
    for (const auto& subview : view.subviews()) collect(*subview, list);
}

}  // namespace

nlohmann::json windowWebViews() {
    nlohmann::json list = nlohmann::json::array();
    if (platform::Window* window = sim::ScreenLocator::window()) collect(*window->view(), list);
    return list;
}

}  // namespace trakko
