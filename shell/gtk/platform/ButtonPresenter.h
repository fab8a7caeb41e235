#pragma once

#include <memory>
#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class Button;
struct Image;
}

namespace platform::gtk {

// A button as a flat GtkButton with its image and title, in the model's title colour, corner
// radius and background image (a filled button, "trakko-filled-button"); a click is the user's
// tap.
class ButtonPresenter final : public ViewPresenter {
public:
    ButtonPresenter();
    GtkWidget* widget() const override { return button_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    static void clicked(GtkButton*, gpointer self);
    static std::string lookOf(const Button& button, const Image& background, PresenterContext& context);

    OwnedWidget button_;
    std::weak_ptr<Button> model_;
    PresenterContext* context_ = nullptr;
    std::string shown_;
};

}  // namespace platform::gtk
