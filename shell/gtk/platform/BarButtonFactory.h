#pragma once

#include <memory>
#include <string>

#include <gtk/gtk.h>

#include "gtk/platform/PresenterContext.h"
#include "platform/screen/BarButtonItem.h"

namespace platform::gtk {

// The widgets of navigation-bar buttons: an item's image (or its title) on a flat button whose
// click is the user's tap, and the back button with the appearance's back indicator (or the
// theme's back arrow).
class BarButtonFactory {
public:
    static GtkWidget* itemButton(const std::shared_ptr<BarButtonItem>& item, PresenterContext& context);
    static GtkWidget* backButton(const std::string& title, bool showTitle, PresenterContext& context);
    // What an item shows, to tell when a bar must be built again.
    static std::string signatureOf(const BarButtonItem& item);
};

}  // namespace platform::gtk
