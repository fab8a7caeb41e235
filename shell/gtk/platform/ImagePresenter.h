#pragma once

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"
#include "platform/screen/Image.h"

namespace platform::gtk {

// An image view as a GtkPicture that keeps the image's aspect.
class ImagePresenter final : public ViewPresenter {
public:
    ImagePresenter();
    GtkWidget* widget() const override { return picture_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    OwnedWidget picture_;
    Image shown_;
    bool first_ = true;
};

}  // namespace platform::gtk
