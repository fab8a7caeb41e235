#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "gtk/platform/OwnedWidget.h"

namespace platform::gtk {

// The alert on screen, drawn inside the window above everything else: the screen dimmed, a
// card with the title, the message and the buttons. One alert shows at a time.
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
    };

    AlertLayer();
    GtkWidget* widget() const { return layer_.get(); }
    // Shows the alert, or hides the layer when there is none.
    void show(const Alert* alert);
    const void* shownIdentity() const { return identity_; }

private:
    struct Tap;
    static GtkWidget* entryFor(const Field& field);
    void build(const Alert& alert);

    OwnedWidget layer_;
    const void* identity_ = nullptr;
    std::function<void(std::size_t)> tap_;
};

}  // namespace platform::gtk
