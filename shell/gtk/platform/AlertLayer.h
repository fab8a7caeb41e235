#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "gtk/platform/OwnedWidget.h"
#include "platform/screen/Color.h"

namespace platform::gtk {

// The alert on screen, drawn inside the window above everything else, in the look of
// libadwaita's message dialog: the screen dimmed, an opaque card with the title, the message
// and the buttons in a row (a column when there are more than two) below a line. The preferred
// button (the one that goes on: the only button that is neither cancel nor destructive, else
// a lone cancel) is bold and in the tint. An alert with text fields takes the focus into its
// first field, so that typing never goes to the screen behind it; the fields show the model's
// texts. One alert shows at a time.
class AlertLayer {
public:
    struct Button {
        std::string title;
        enum class Kind { normal, cancel, destructive } kind = Kind::normal;
    };
    // A text field of the alert: what it shows, and where the user's typing goes.
    struct Field {
        std::string placeholder;
        std::string text;
        std::function<void(const std::string&)> typed;
    };
    struct Alert {
        const void* identity = nullptr;  // the model's alert; the same one is not built twice
        std::string title;
        std::string message;
        std::vector<Field> fields;
        std::vector<Button> buttons;
        std::function<void(std::size_t)> tap;
        std::optional<Color> tint;  // the preferred button's colour; none keeps the theme's accent
    };

    AlertLayer();
    GtkWidget* widget() const { return layer_.get(); }
    // Shows the alert, or hides the layer when there is none.
    void show(const Alert* alert);
    const void* shownIdentity() const { return identity_; }
    // The index of the alert's preferred button, if it has one.
    static std::optional<std::size_t> preferredButton(const std::vector<Button>& buttons);

private:
    struct Tap;
    static GtkWidget* entryFor(const Field& field);
    void build(const Alert& alert);
    void showFieldTexts(const Alert& alert);

    OwnedWidget layer_;
    const void* identity_ = nullptr;
    std::vector<GtkWidget*> fields_;
    bool showingText_ = false;
    std::function<void(std::size_t)> tap_;
};

}  // namespace platform::gtk
