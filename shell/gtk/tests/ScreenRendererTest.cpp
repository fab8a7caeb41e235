#include <memory>

#include <gtest/gtest.h>

#include "gtk/platform/GtkFrontEnd.h"
#include "gtk/platform/ModelViewWidget.h"
#include "platform/Environment.h"
#include "platform/screen/AlertAction.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Window.h"

namespace {

using namespace platform;

// Finds a descendant widget of the type whose label (or text) is the given one.
GtkWidget* findButton(GtkWidget* widget, const std::string& accessible) {
    if (GTK_IS_BUTTON(widget)) {
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        if (label && accessible == label) return widget;
        GtkWidget* child = gtk_button_get_child(GTK_BUTTON(widget));
        for (GtkWidget* inner = child; inner; inner = gtk_widget_get_first_child(inner)) {
            if (GTK_IS_LABEL(inner) && accessible == gtk_label_get_text(GTK_LABEL(inner))) return widget;
            for (GtkWidget* sibling = gtk_widget_get_first_child(child); sibling; sibling = gtk_widget_get_next_sibling(sibling))
                if (GTK_IS_LABEL(sibling) && accessible == gtk_label_get_text(GTK_LABEL(sibling))) return widget;
        }
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = findButton(child, accessible)) return found;
    }
    return nullptr;
}

class ScreenRendererTest : public testing::Test {
protected:
    ScreenRendererTest() {
        Environment::Options options;
        options.clock = std::make_shared<RealClock>();
        environment = std::make_unique<Environment>(std::move(options));
        gtk::GtkFrontEnd::Options frontOptions;
        frontOptions.registerApplication = false;
        frontEnd = std::make_unique<gtk::GtkFrontEnd>(*environment, frontOptions);
        window = std::make_shared<Window>(ScreenEnvironment::current(), Size{375, 667});
        frontEnd->present();
    }
    ~ScreenRendererTest() override {
        window.reset();
        frontEnd.reset();
        environment.reset();
    }

    void settle(double seconds = 0.6) { frontEnd->runFor(seconds); }

    std::unique_ptr<Environment> environment;
    std::unique_ptr<gtk::GtkFrontEnd> frontEnd;
    std::shared_ptr<Window> window;
};

TEST_F(ScreenRendererTest, viewsBecomeWidgetsAtTheirFramesWithTheirTextAndVisibility) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    auto label = std::make_shared<Label>(Rect{10, 40, 200, 30});
    label->setText("Mine pakker");
    root->view()->addSubview(label);
    settle();
    GtkWidget* widget = frontEnd->renderer().widgetOf(*label);
    ASSERT_NE(widget, nullptr);
    GtkWidget* content = gtk::ModelViewWidget::content(widget);
    ASSERT_TRUE(GTK_IS_LABEL(content));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(content)), "Mine pakker");
    graphene_rect_t bounds;
    ASSERT_TRUE(gtk_widget_compute_bounds(widget, frontEnd->renderer().widget(), &bounds));
    EXPECT_FLOAT_EQ(bounds.origin.x, 10.f);
    EXPECT_FLOAT_EQ(bounds.origin.y, 40.f);
    EXPECT_FLOAT_EQ(bounds.size.width, 200.f);
    label->setHidden(true);
    settle(0.1);
    EXPECT_FALSE(gtk_widget_get_visible(widget));
    label->removeFromSuperview();
    settle(0.1);
    EXPECT_EQ(frontEnd->renderer().widgetOf(*label), nullptr);
}

TEST_F(ScreenRendererTest, theBackButtonOfAPushedScreenPopsItsStack) {
    auto first = std::make_shared<ViewController>();
    first->navigationItem().setTitle("Liste");
    auto stack = std::make_shared<NavigationController>(first);
    ASSERT_TRUE(window->setRootViewController(stack));
    window->makeKeyAndVisible();
    auto second = std::make_shared<ViewController>();
    second->navigationItem().setTitle("Pakke");
    stack->pushViewController(second, true);
    settle();
    GtkWidget* bar = frontEnd->renderer().widgetOf(stack->navigationBar());
    ASSERT_NE(bar, nullptr);
    GtkWidget* back = findButton(bar, "Liste");
    ASSERT_NE(back, nullptr) << "the back button shows the title of the screen below";
    g_signal_emit_by_name(back, "clicked");
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(ScreenRendererTest, aPresentedAlertShowsInTheWindowAndItsButtonsTapTheActions) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    bool opened = false;
    auto alert = AlertController::alertControllerWithTitle("Vil du åpne siden?", "", AlertController::Style::alert);
    alert->addAction(AlertAction::actionWithTitle("Avbryt", AlertAction::Style::cancel));
    alert->addAction(AlertAction::actionWithTitle("Åpne", AlertAction::Style::defaultStyle, [&](AlertAction&) { opened = true; }));
    ASSERT_TRUE(root->presentViewController(alert, true));
    settle();
    EXPECT_EQ(frontEnd->renderer().alertLayer().shownIdentity(), alert.get());
    GtkWidget* open = findButton(frontEnd->renderer().alertLayer().widget(), "Åpne");
    ASSERT_NE(open, nullptr);
    g_signal_emit_by_name(open, "clicked");
    settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(frontEnd->renderer().alertLayer().shownIdentity(), nullptr);
}

TEST_F(ScreenRendererTest, aCaptureHoldsThePixelsGtkDrew) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    auto red = std::make_shared<View>(Rect{0, 0, 50, 50});
    red->setBackgroundColor(Color{1, 0, 0, 1});
    root->view()->addSubview(red);
    settle();
    GtkWidget* shown = frontEnd->renderer().widgetOf(*red);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(gtk_widget_get_mapped(shown));
    ASSERT_EQ(gtk_widget_get_width(shown), 50);
    const auto pixels = frontEnd->renderer().capture(*red, 1.0);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, 50);
    ASSERT_EQ(pixels->height, 50);
    const std::size_t middle = (25 * 50 + 25) * 4;
    EXPECT_EQ(pixels->rgba[middle], 255);
    EXPECT_EQ(pixels->rgba[middle + 1], 0);
    EXPECT_EQ(pixels->rgba[middle + 3], 255);
}

}  // namespace
