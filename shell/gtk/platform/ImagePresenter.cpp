#include "gtk/platform/ImagePresenter.h"

#include "gtk/platform/GObjectRef.h"
#include "gtk/platform/ImageSource.h"
#include "gtk/platform/ViewGeometry.h"
#include "platform/screen/ImageView.h"

namespace platform::gtk {

ImagePresenter::ImagePresenter() : picture_(gtk_picture_new()) {
    gtk_picture_set_can_shrink(GTK_PICTURE(picture_.get()), TRUE);
}

void ImagePresenter::update(View& view, PresenterContext& context) {
    const Image& image = static_cast<ImageView&>(view).image();
    if (!first_ && image == shown_) return;
    // A picture outside the window (a page not turned to yet) is decoded when it comes in.
    if (!image.empty() && !showsInWindow(view)) return;
    first_ = false;
    shown_ = image;
    const auto paintable = GObjectRef<GdkPaintable>::adopt(context.images().paintableFor(image));
    gtk_picture_set_paintable(GTK_PICTURE(picture_.get()), paintable.get());
}

}  // namespace platform::gtk
