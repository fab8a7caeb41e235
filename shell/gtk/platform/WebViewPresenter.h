#pragma once

#include "gtk/platform/GObjectRef.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform::gtk {

// A web view shows its engine's WebKitWebView; a web view with another engine shows nothing.
class WebViewPresenter final : public ViewPresenter {
public:
    WebViewPresenter();
    ~WebViewPresenter() override;
    GtkWidget* widget() const override { return widget_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    GObjectRef<GtkWidget> widget_;
};

}  // namespace platform::gtk
