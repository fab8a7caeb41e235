#pragma once

#include <memory>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class TextView;
}

namespace platform::gtk {

// A multi-line text view as a GtkTextView in a scrolled frame. The user's insertions and
// deletions reach the model as range replacements (as the console's `type` replaces all of
// it), and the buffer then shows the model's text; a click into it is the model's focus.
class TextViewPresenter final : public ViewPresenter {
public:
    TextViewPresenter();
    GtkWidget* widget() const override { return frame_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    static void inserted(GtkTextBuffer* buffer, GtkTextIter* at, gchar* text, gint length, gpointer self);
    static void deleted(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end, gpointer self);
    static void focused(GtkEventControllerFocus*, gpointer self);
    // Hands the edit to the model instead of the buffer; false while the buffer follows the model.
    bool replace(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end, std::string text);

    OwnedWidget frame_;
    GtkWidget* textView_;
    std::weak_ptr<TextView> model_;
    PresenterContext* context_ = nullptr;
    bool updating_ = false;
};

}  // namespace platform::gtk
