/*
 * Ties a web view to its container with one equality constraint per edge.
 */
#include "web/WebViewFillView.h"

#include "platform/screen/LayoutConstraint.h"

using platform::LayoutConstraint;

void rvn_fillView(platform::View& webView, platform::View& container) {
    // Both views must already be owned by a shared_ptr, or shared_from_this() throws; a view on
    // the stack will not do.
    const auto first = webView.shared_from_this();
    const auto second = container.shared_from_this();
    for (auto attribute : {LayoutConstraint::Attribute::top, LayoutConstraint::Attribute::bottom,
                           LayoutConstraint::Attribute::left, LayoutConstraint::Attribute::right}) {
        container.addConstraint(
            LayoutConstraint::make(first, attribute, LayoutConstraint::Relation::equal, second, attribute));
    }
}
