#pragma once

#include <memory>
#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class Button;
}

namespace platform::gtk {

// A button as a flat GtkButton with its image and title; a click is the user's tap.
class ButtonPresenter final : public ViewPresenter {
public:
    ButtonPresenter();
    GtkWidget* widget() const override { return button_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    static void clicked(GtkButton*, gpointer self);

    OwnedWidget button_;
    std::weak_ptr<Button> model_;
    PresenterContext* context_ = nullptr;
    std::string shown_;
};

}  // namespace platform::gtk
