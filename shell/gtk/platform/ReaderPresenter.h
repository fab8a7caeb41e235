#pragma once

#include <memory>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"
#include "platform/camera/GreyImage.h"

namespace platform::gtk {

// A camera reader view as a GtkPicture of its current frame, filling the view (cropped, not
// stretched), black until the first frame.
class ReaderPresenter final : public ViewPresenter {
public:
    ReaderPresenter();
    GtkWidget* widget() const override { return picture_.get(); }
    void update(View& view, PresenterContext& context) override;
    std::optional<Color> background(const View& view) const override;

    // A texture of the grey frame (new reference).
    static GdkTexture* textureOf(const GreyImage& frame);

private:
    OwnedWidget picture_;
    std::shared_ptr<const GreyImage> shown_;
};

}  // namespace platform::gtk
