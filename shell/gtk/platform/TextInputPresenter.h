#pragma once

#include <memory>
#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class TextInput;
}

namespace platform::gtk {

// A text field as a GtkEntry, a search bar as a GtkSearchEntry with a cancel button beside it
// while the model shows one. The user's focus, typing, return key and cancel reach the model
// as the console's `focus`, `type`, `return` and `cancel` do. On a wide screen a search
// field over a list keeps the list's width in the middle.
class TextInputPresenter final : public ViewPresenter {
public:
    explicit TextInputPresenter(bool search);
    GtkWidget* widget() const override { return clamp_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    static void changed(GtkEditable*, gpointer self);
    static void activated(GtkWidget*, gpointer self);
    static void cancelled(GtkButton*, gpointer self);
    static void focused(GtkEventControllerFocus*, gpointer self);
    void act(const std::function<void(TextInput&)>& action);
    bool alertHasFocus() const;

    bool search_;
    OwnedWidget clamp_;
    GtkWidget* box_;
    GtkWidget* entry_;
    GtkWidget* cancel_;
    std::weak_ptr<TextInput> model_;
    PresenterContext* context_ = nullptr;
    bool updating_ = false;
    bool pressed_ = false;
};

}  // namespace platform::gtk
