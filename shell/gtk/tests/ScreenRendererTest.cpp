/*
 * Drives the model's screens through a real GtkFrontEnd and checks the widgets, focus and pixels
 * that come of them, and that events on the widgets reach the model again. The fixture builds the
 * environment, the front end and a window; a test gives the window a root controller, makes it
 * visible, changes the model and calls settle() before it looks. Widgets are found from their
 * model object, by a button's title or by a style class. Colours are checked on captured pixels,
 * with tolerances for blended edges.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "gtk/platform/GtkFrontEnd.h"
#include "gtk/platform/ModelViewWidget.h"
#include "gtk/platform/WidgetCapture.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/screen/AlertAction.h"
#include "platform/screen/ActivityIndicatorView.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/ImageView.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScrollView.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/TextView.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/TextField.h"
#include "platform/screen/Window.h"
#include "BuildPaths.h"

namespace {

using namespace platform;

// Finds a descendant widget of the type whose label (or text) is the given one.
GtkWidget* findButton(GtkWidget* widget, const std::string& accessible) {
    // A button may have a label of its own or a content widget. In the content two places are
    // searched: the chain of first children, and the direct children of the content, which finds
    // the text in a box of icon and label. A title nested deeper in a later child is not found.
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
    // Depth first in child order, so with equal titles the first in the tree wins. Null means
    // there is no such button.
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = findButton(child, accessible)) return found;
    }
    return nullptr;
}

class ScreenRendererTest : public testing::Test {
protected:
    // The order matters: the front end is built on the environment, and the window takes the
    // current screen environment, so both exist before it. The window's 375 by 667 is the size the
    // tests' frames are measured against.
    ScreenRendererTest() {
        Environment::Options options;
        options.clock = std::make_shared<RealClock>();
        environment = std::make_unique<Environment>(std::move(options));
        gtk::GtkFrontEnd::Options frontOptions;
        frontOptions.registerApplication = false;
        frontOptions.imagesDirectory = std::filesystem::path(TRAKKO_RESOURCES_DIR) / "images";
        frontEnd = std::make_unique<gtk::GtkFrontEnd>(*environment, frontOptions);
        window = std::make_shared<Window>(ScreenEnvironment::current(), Size{375, 667});
        frontEnd->present();
    }
    // Released from the top down, each before what it was built on. Spelled out, the order does
    // not hang on how the members are declared.
    ~ScreenRendererTest() override {
        window.reset();
        frontEnd.reset();
        environment.reset();
    }

    // Runs the front end's loop so that model changes reach the widgets. A check made without it
    // would see the widgets as they were before the change.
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
    // widgetOf gives the wrapper that carries the frame and the visibility; the GTK widget that
    // shows the text sits inside it.
    GtkWidget* content = gtk::ModelViewWidget::content(widget);
    ASSERT_TRUE(GTK_IS_LABEL(content));
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(content)), "Mine pakker");
    graphene_rect_t bounds;
    // The bounds are taken relative to the renderer's widget, so they equal the label's frame only
    // while the views above it start at the origin, as here.
    ASSERT_TRUE(gtk_widget_compute_bounds(widget, frontEnd->renderer().widget(), &bounds));
    EXPECT_FLOAT_EQ(bounds.origin.x, 10.f);
    EXPECT_FLOAT_EQ(bounds.origin.y, 40.f);
    EXPECT_FLOAT_EQ(bounds.size.width, 200.f);
    label->setHidden(true);
    settle(0.1);
    // Hiding keeps the widget and makes it invisible; removal, checked next, ends the link between
    // model and widget. The old pointer must not be used after that.
    EXPECT_FALSE(gtk_widget_get_visible(widget));
    label->removeFromSuperview();
    settle(0.1);
    EXPECT_EQ(frontEnd->renderer().widgetOf(*label), nullptr);
}

// The pages of a paged scroll view (the welcome screens): a picture is decoded when its page
// comes into the window, not before.
TEST_F(ScreenRendererTest, aPictureOutsideTheWindowIsDecodedWhenItsPageComesIn) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    scroll->setPagingEnabled(true);
    scroll->setContentSize({375 * 3, 667});
    std::vector<std::shared_ptr<ImageView>> pages;
    for (int page = 0; page < 3; ++page) {
        // The pages start at x = 0, 375 and 750, each as wide as the window.
        pages.push_back(std::make_shared<ImageView>(Rect{375.0 * page, 0, 375, 667}));
        pages.back()->setImage(Image::named("iphone6-bilde" + std::to_string(page + 1)));
        scroll->addSubview(pages.back());
    }
    root->view()->addSubview(scroll);
    // A picture counts as decoded when its widget holds something to paint. A page without a
    // widget, or with another kind of content, counts as not decoded.
    const auto decoded = [this](const ImageView& page) {
        GtkWidget* widget = frontEnd->renderer().widgetOf(page);
        GtkWidget* content = widget ? gtk::ModelViewWidget::content(widget) : nullptr;
        return content && GTK_IS_PICTURE(content) && gtk_picture_get_paintable(GTK_PICTURE(content)) != nullptr;
    };
    settle(0.2);
    EXPECT_TRUE(decoded(*pages[0]));
    EXPECT_FALSE(decoded(*pages[1]));
    EXPECT_FALSE(decoded(*pages[2]));

    // The window now covers x from 200 to 575: page 0 ends at 375 and page 1 starts there, so both
    // are partly in view, while page 2 starts at 750.
    scroll->setContentOffset({200, 0});  // half way to the second page
    settle(0.2);
    EXPECT_TRUE(decoded(*pages[0]));
    EXPECT_TRUE(decoded(*pages[1]));
    EXPECT_FALSE(decoded(*pages[2]));

    // Covers 750 to 1125, the third page alone. Page 0 is out of view by now, and the check that
    // it is still decoded shows that pictures are not dropped on leaving.
    scroll->setContentOffset({750, 0});  // the last page; the others keep theirs
    settle(0.2);
    EXPECT_TRUE(decoded(*pages[0]));
    EXPECT_TRUE(decoded(*pages[2]));
}

// A spinning indicator under a screen presented full-screen stays still (it would redraw the
// window every frame); any gap in the cover, or its going, lets it spin.
TEST_F(ScreenRendererTest, anIndicatorUnderAnOpaqueFullWindowCoverStaysStill) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    auto indicator = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::gray, Rect{170, 300, 20, 20});
    indicator->startAnimating();
    root->view()->addSubview(indicator);
    // False also when the indicator has no widget, which is why the test first asserts that it
    // spins with nothing above it.
    const auto spinning = [this, &indicator] {
        GtkWidget* widget = frontEnd->renderer().widgetOf(*indicator);
        GtkWidget* content = widget ? gtk::ModelViewWidget::content(widget) : nullptr;
        return content && GTK_IS_SPINNER(content) && gtk_spinner_get_spinning(GTK_SPINNER(content));
    };
    settle(0.2);
    ASSERT_TRUE(spinning());

    struct Case {
        const char* cover;
        Rect frame;
        Color background;
        bool still;
    };
    // All four covers lie over the indicator itself, at (170, 300), so it is covering the whole
    // window that decides, not hiding the indicator. The second reaches from -10 to 390 and 690,
    // past 375 and 667; the third ends at 600 and leaves a strip of 67.
    const Case cases[] = {
        {"opaque, the whole window", {0, 0, 375, 667}, Color::white(), true},
        {"opaque, larger than the window", {-10, -10, 400, 700}, Color::black(), true},
        {"opaque, short of the bottom", {0, 0, 375, 600}, Color::white(), false},
        {"translucent, the whole window", {0, 0, 375, 667}, Color{1, 1, 1, 0.5}, false},
    };
    for (const Case& item : cases) {
        auto cover = std::make_shared<View>(item.frame);
        cover->setBackgroundColor(item.background);
        // Added to the window's own view after the root's, so it lies above the whole screen, as a
        // presented one does.
        window->view()->addSubview(cover);
        settle(0.2);
        EXPECT_EQ(spinning(), !item.still) << item.cover;
        // Taking the cover away brings the spinning back, which is checked and also gives the next
        // case the same start.
        cover->removeFromSuperview();
        settle(0.2);
        EXPECT_TRUE(spinning()) << item.cover << ", removed";
    }
}

TEST_F(ScreenRendererTest, aLabelWrapsUpToItsLineLimitAndCutsOnlyWhenItHasOne) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    const std::string text = "Når du har en pakke som venter, kan vi minne deg på den når du er i nærheten av hentestedet.";
    struct Case {
        int numberOfLines;
        int shownLines;  // 0: more than one
        bool cut;
    };
    // A limit of 0 stands for no limit: the text wraps as far as it needs and is not cut.
    const std::vector<Case> cases{{0, 0, false}, {1, 1, true}, {2, 2, true}};
    std::vector<std::shared_ptr<Label>> labels;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The labels start at y = 40, 200 and 360 and are 150 high, so they do not overlap.
        auto label = std::make_shared<Label>(Rect{10, 40 + 160.0 * static_cast<double>(i), 200, 150});
        label->setText(text);
        label->setNumberOfLines(cases[i].numberOfLines);
        root->view()->addSubview(label);
        labels.push_back(label);
    }
    settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        GtkWidget* content = gtk::ModelViewWidget::content(frontEnd->renderer().widgetOf(*labels[i]));
        ASSERT_TRUE(GTK_IS_LABEL(content));
        // The layout is the one GTK draws from, with the label's width and line limit applied, so
        // its line count is what the user sees.
        PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(content));
        const int shown = pango_layout_get_line_count(layout);
        if (cases[i].shownLines == 0) {
            // More than two, which also proves that the text is too long for the two-line case and
            // has to be cut there.
            EXPECT_GT(shown, 2) << "lines " << cases[i].numberOfLines;
        } else {
            EXPECT_EQ(shown, cases[i].shownLines) << "lines " << cases[i].numberOfLines;
        }
        EXPECT_EQ(pango_layout_is_ellipsized(layout), cases[i].cut) << "lines " << cases[i].numberOfLines;
    }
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
    // The bar is a model view like the others, so its widget is found in the same way. The search
    // is then limited to it and cannot meet a button elsewhere.
    GtkWidget* bar = frontEnd->renderer().widgetOf(stack->navigationBar());
    ASSERT_NE(bar, nullptr);
    GtkWidget* back = findButton(bar, "Liste");
    ASSERT_NE(back, nullptr) << "the back button shows the title of the screen below";
    // Emitting the signal runs the same handlers as a click, without a pointer or a position on
    // the screen.
    g_signal_emit_by_name(back, "clicked");
    settle();
    // The tap has to come back to the model: the stack is left with the first screen.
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
    // The layer tells which model alert it shows by address, so this holds for this very object
    // and not for one with the same title.
    EXPECT_EQ(frontEnd->renderer().alertLayer().shownIdentity(), alert.get());
    GtkWidget* open = findButton(frontEnd->renderer().alertLayer().widget(), "Åpne");
    ASSERT_NE(open, nullptr);
    g_signal_emit_by_name(open, "clicked");
    settle();
    EXPECT_TRUE(opened);
    // A tap does two things, it runs the action and takes the alert away. The button found above
    // may be gone with it and is not used again.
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
    // Mapping and size are asserted first, so that a fault in the layout is not taken for one in
    // the capture.
    ASSERT_TRUE(gtk_widget_get_mapped(shown));
    ASSERT_EQ(gtk_widget_get_width(shown), 50);
    // At a scale of 1 each unit of the frame gives one pixel, hence 50 by 50.
    const auto pixels = frontEnd->renderer().capture(*red, 1.0);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, 50);
    ASSERT_EQ(pixels->height, 50);
    // Four bytes a pixel and rows without padding: row 25, column 25 is pixel 1275 and starts at
    // byte 5100. The middle keeps clear of the edges, where colours may blend.
    const std::size_t middle = (25 * 50 + 25) * 4;
    EXPECT_EQ(pixels->rgba[middle], 255);
    EXPECT_EQ(pixels->rgba[middle + 1], 0);
    EXPECT_EQ(pixels->rgba[middle + 3], 255);
}

// ---- The native look

// The descendants of the widget that carry the style class, in order.
void widgetsWithClass(GtkWidget* widget, const char* styleClass, std::vector<GtkWidget*>& found) {
    // The widget itself is included, and a parent comes before its children. Tests that index the
    // result rely on this order, as with the first and second tab icon.
    if (gtk_widget_has_css_class(widget, styleClass)) found.push_back(widget);
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
        widgetsWithClass(child, styleClass, found);
}

// Whole ints and not bytes, so that differences between channels can be negative.
struct Rgb {
    int r, g, b;
};

// The coordinates must lie inside the picture, as they are not checked. Alpha is left out; where
// it matters the caller looks at it first.
Rgb pixelAt(const PixelBuffer& pixels, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)) * 4;
    return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]};
}

// Each channel has to be within the tolerance on its own. The model's colours run from 0 to 1 and
// are scaled to 255 and cut to whole numbers, which can lose one step.
bool near(const Rgb& pixel, const Color& color, int tolerance) {
    return std::abs(pixel.r - static_cast<int>(color.red * 255)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>(color.green * 255)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(color.blue * 255)) <= tolerance;
}

// How many of the picture's well covered pixels are near the colour, and how many there are.
std::pair<int, int> inkNear(const PixelBuffer& pixels, const Color& color, int tolerance = 40) {
    // Pixels with an alpha below 200 are passed over: the empty ground and the soft edges of
    // letters and icons would only blur the count. The second number tells the caller whether
    // there was anything to compare at all.
    int close = 0;
    int inked = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)) * 4 + 3] < 200) continue;
            ++inked;
            if (near(pixelAt(pixels, x, y), color, tolerance)) ++close;
        }
    }
    return {close, inked};
}

// Far enough from the neutral colours to be told apart at the default tolerance of 40: against the
// grey 113, 112, 116 used for the tabs the channels differ by 91, 112 and 65.
const Color brandTint = Color::fromRGB255(204, 0, 51);

TEST_F(ScreenRendererTest, anAlertIsOpaqueAndItsPreferredButtonTakesTheBrandsTint) {
    // Set before the alert is presented, so that its buttons are built with the tint.
    Application::sharedApplication().appearance().alertTintColor = brandTint;
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    // Pure green behind the alert turns any translucency into a gap between the green and red
    // channels, which the loop below measures.
    root->view()->setBackgroundColor(Color{0, 1, 0, 1});
    auto alert = AlertController::alertControllerWithTitle("Vil du åpne siden i nettleseren?", "", AlertController::Style::alert);
    alert->addAction(AlertAction::actionWithTitle("Avbryt", AlertAction::Style::cancel));
    alert->addAction(AlertAction::actionWithTitle("Åpne", AlertAction::Style::defaultStyle));
    ASSERT_TRUE(root->presentViewController(alert, true));
    settle();

    std::vector<GtkWidget*> cards;
    widgetsWithClass(frontEnd->renderer().alertLayer().widget(), "trakko-alert", cards);
    ASSERT_EQ(cards.size(), 1u);
    graphene_rect_t card;
    ASSERT_TRUE(gtk_widget_compute_bounds(cards[0], frontEnd->renderer().widget(), &card));
    // The whole renderer is captured, the same widget the card's bounds were measured against, so
    // the bounds can be used directly as pixel positions.
    const auto shown = gtk::WidgetCapture::capture(frontEnd->renderer().widget());
    ASSERT_TRUE(shown);
    // Down the card's inner margin, over texts and buttons: the card's own neutral colour,
    // never the green behind it.
    const int x = static_cast<int>(card.origin.x) + 8;
    // Every third row is enough to catch a text or button row that lets the ground through. The
    // first and last 14 rows are left out to stay clear of the card's edges.
    for (int y = static_cast<int>(card.origin.y) + 14; y < static_cast<int>(card.origin.y + card.size.height) - 14; y += 3) {
        const Rgb pixel = pixelAt(*shown, x, y);
        EXPECT_LE(std::abs(pixel.g - pixel.r), 6) << "green shows through the alert at y = " << y;
        EXPECT_GE(pixel.r, 200) << "y = " << y;
    }
    // Half the card's origin is a point midway between the window's corner and the card's, so
    // outside the card. Green must still lead red by more than 60 there: darker, but visible.
    const Rgb beside = pixelAt(*shown, static_cast<int>(card.origin.x) / 2, static_cast<int>(card.origin.y) / 2);
    EXPECT_GT(beside.g, beside.r + 60) << "the screen behind is dimmed, not hidden";

    GtkWidget* open = findButton(frontEnd->renderer().alertLayer().widget(), "Åpne");
    GtkWidget* cancel = findButton(frontEnd->renderer().alertLayer().widget(), "Avbryt");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(gtk_widget_has_css_class(open, "trakko-alert-preferred"));
    // Each button is captured by itself, so the tint of one cannot be counted for the other.
    const auto openPixels = gtk::WidgetCapture::capture(open);
    const auto cancelPixels = gtk::WidgetCapture::capture(cancel);
    ASSERT_TRUE(openPixels && cancelPixels);
    // A title is thin strokes, so a few solid pixels in the tint are enough here, while the other
    // button must have none.
    EXPECT_GT(inkNear(*openPixels, brandTint).first, 10) << "the preferred button's title is in the tint";
    EXPECT_EQ(inkNear(*cancelPixels, brandTint).first, 0) << "the other button keeps the dialog's text colour";
}

TEST_F(ScreenRendererTest, theSelectedTabsSymbolicIconTakesTheTintAndTheOthersTheirFill) {
    const Color unselected = Color::fromRGB255(113, 112, 116);
    std::vector<std::shared_ptr<ViewController>> screens;
    // Both tabs are built alike: a plain picture for the selected state, which can take the bar's
    // tint, and one filled with grey and marked as original for the other, which must keep its
    // fill whatever the tint is.
    for (const char* image : {"tab_trakko", "tab_profile"}) {
        auto screen = std::make_shared<ViewController>();
        screen->tabBarItem().setTitle(image);
        screen->tabBarItem().setSelectedImage(Image::named(image));
        screen->tabBarItem().setImage(Image::named(image).filledWith(unselected).withRenderingMode(Image::RenderingMode::alwaysOriginal));
        screens.push_back(screen);
    }
    auto tabs = std::make_shared<TabBarController>();
    // No tab is selected explicitly; the checks below count on the first being the selected one.
    tabs->setViewControllers({screens[0], screens[1]});
    tabs->tabBar().setTintColor(brandTint);
    ASSERT_TRUE(window->setRootViewController(tabs));
    window->makeKeyAndVisible();
    settle();

    std::vector<GtkWidget*> icons;
    widgetsWithClass(frontEnd->renderer().widget(), "trakko-tab-icon", icons);
    ASSERT_EQ(icons.size(), 2u);
    const auto selected = gtk::WidgetCapture::capture(icons[0]);
    const auto other = gtk::WidgetCapture::capture(icons[1]);
    ASSERT_TRUE(selected && other);
    const auto [tinted, selectedInk] = inkNear(*selected, brandTint);
    // This has to come before the share: for an icon that drew nothing, the next check would
    // compare 0 with 0 and pass.
    EXPECT_GT(selectedInk, 20) << "the icon is drawn";
    // Nine tenths, multiplied before dividing to stay in whole numbers: of 200 solid pixels 180
    // must be in the tint. The rest allows for blended edges.
    EXPECT_GE(tinted, selectedInk * 9 / 10) << "the selected icon is in the tint";
    const auto [grey, otherInk] = inkNear(*other, unselected);
    EXPECT_GT(otherInk, 20);
    EXPECT_GE(grey, otherInk * 9 / 10) << "an unselected icon keeps its fill colour";
    EXPECT_EQ(inkNear(*other, brandTint).first, 0);
}

// The tablet's naming alert over the address book, whose search field holds the focus: the
// alert's field takes the focus (typing never lands in the screen behind), keeps it through
// the screen's later passes, and shows text the model's field got otherwise.
TEST_F(ScreenRendererTest, anAlertsFieldTakesTheFocusFromTheFieldBehindAndShowsTheModelsText) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    auto search = std::make_shared<SearchBar>(Rect{0, 64, 375, 44});
    root->view()->addSubview(search);
    // The field behind must hold the focus before the alert comes, or the test would not show that
    // the alert takes it over.
    ASSERT_TRUE(search->becomeFirstResponder());
    settle();
    auto alert = std::make_shared<AlertView>("Ola Nordmann har appen og får sporingen der", "", std::weak_ptr<AlertViewDelegate>{},
                                             "Avbryt", std::vector<std::string>{"Del pakke"});
    alert->setAlertViewStyle(AlertView::Style::plainTextInput);
    alert->show();
    root->view()->setBackgroundColor(Color::white());  // the screen's next pass shows the alert
    settle();
    ASSERT_EQ(frontEnd->renderer().alertLayer().shownIdentity(), alert.get());

    std::vector<GtkWidget*> fields;
    widgetsWithClass(frontEnd->renderer().alertLayer().widget(), "trakko-alert-field", fields);
    ASSERT_EQ(fields.size(), 1u);
    GtkRoot* shownIn = gtk_widget_get_root(fields[0]);
    ASSERT_NE(shownIn, nullptr);
    // In GTK 4 the focus inside an entry lies on its inner text widget, so a descendant of the
    // field counts as well as the field itself.
    const auto focusIsInField = [&] {
        GtkWidget* focus = gtk_root_get_focus(shownIn);
        return focus && (focus == fields[0] || gtk_widget_is_ancestor(focus, fields[0]));
    };
    EXPECT_TRUE(focusIsInField());
    // The colour is of no interest; changing it makes the renderer go over the screen again while
    // the alert is up.
    root->view()->setBackgroundColor(Color{0.94, 0.94, 0.95, 1});
    settle();
    EXPECT_TRUE(focusIsInField()) << "a later pass leaves the focus in the alert";

    // Setting the text emits the same change signal as typing, which carries it to the model. The
    // search field's empty text shows that nothing went to the screen behind.
    gtk_editable_set_text(GTK_EDITABLE(fields[0]), "Til mormor");
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "Til mormor");
    EXPECT_EQ(search->text(), "");
    // The other direction: the model's field gets the text without the widget's doing, and the
    // next pass of the screen has to copy it into the entry.
    alert->textFieldAtIndex(0)->userType("Julegave");
    root->view()->setBackgroundColor(Color::white());
    settle();
    EXPECT_STREQ(gtk_editable_get_text(GTK_EDITABLE(fields[0])), "Julegave");
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "Julegave");
}

// A stack whose screen has a back arrow of its own (a button with the arrow picture) as its
// left bar item.
std::shared_ptr<NavigationController> stackWithOwnBackArrow(Window& window) {
    auto screen = std::make_shared<ViewController>();
    screen->navigationItem().setTitle("Tilbakemelding");
    auto arrow = std::make_shared<Button>(Rect{0, 0, 20, 20});
    arrow->setBackgroundImage(Image::named("back"));
    // The fixed space is an item too but gives no button, so the bar is expected to hold one bar
    // button, the arrow.
    screen->navigationItem().setLeftBarButtonItems({BarButtonItem::fixedSpace(-10), BarButtonItem::withCustomView(arrow)}, false);
    auto stack = std::make_shared<NavigationController>(screen);
    // EXPECT and not ASSERT, since a failed ASSERT returns without a value and this function has
    // to return the stack.
    EXPECT_TRUE(window.setRootViewController(stack));
    window.makeKeyAndVisible();
    return stack;
}

TEST_F(ScreenRendererTest, aBarButtonsPictureKeepsTheBarsIconSizeInsteadOfFillingTheButton) {
    auto stack = stackWithOwnBackArrow(*window);
    settle();
    std::vector<GtkWidget*> buttons;
    widgetsWithClass(frontEnd->renderer().widgetOf(stack->navigationBar()), "trakko-bar-button", buttons);
    ASSERT_EQ(buttons.size(), 1u);
    // The picture is a widget of its own inside the button. Measuring the button would include its
    // padding and say nothing about the size of the arrow.
    GtkWidget* icon = gtk_button_get_child(GTK_BUTTON(buttons[0]));
    ASSERT_TRUE(GTK_IS_IMAGE(icon));
    EXPECT_EQ(gtk_widget_get_width(icon), 20) << "the same size as the stack's own back arrow";
    EXPECT_EQ(gtk_widget_get_height(icon), 20);
}

// A placeholder that the first edit clears, as the feedback screen's text view has.
class ClearingDelegate : public TextViewDelegate {
public:
    // Makes the clearing happen once; without it each further letter would wipe out the ones
    // before.
    bool cleared = false;
    bool textViewShouldChangeTextInRange(TextView& view, TextRange, const std::string&) override {
        if (!cleared) view.setText("");
        cleared = true;
        return true;
    }
};

TEST_F(ScreenRendererTest, typingIntoTheTextViewReachesTheModelAsRangeReplacements) {
    auto root = std::make_shared<ViewController>();
    ASSERT_TRUE(window->setRootViewController(root));
    window->makeKeyAndVisible();
    auto text = std::make_shared<TextView>(Rect{10, 40, 300, 120});
    auto delegate = std::make_shared<ClearingDelegate>();
    text->setDelegate(delegate);
    text->setText("Skriv her");
    root->view()->addSubview(text);
    ASSERT_TRUE(text->becomeFirstResponder());
    settle();
    GtkWidget* widget = frontEnd->renderer().widgetOf(*text);
    ASSERT_NE(widget, nullptr);
    GtkWidget* scrolled = gtk::ModelViewWidget::content(widget);
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled));
    GtkWidget* textView = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(scrolled));
    // GTK puts a viewport around a child that cannot scroll by itself. A text view can, but the
    // test accepts both.
    if (GTK_IS_VIEWPORT(textView)) textView = gtk_viewport_get_child(GTK_VIEWPORT(textView));
    ASSERT_TRUE(GTK_IS_TEXT_VIEW(textView));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textView));

    // The interactive call treats the insertion as the user's own edit at the cursor, and the -1
    // takes the string up to its end.
    gtk_text_buffer_insert_interactive_at_cursor(buffer, "H", -1, TRUE);
    settle(0.1);
    EXPECT_EQ(text->text(), "H") << "the placeholder went before the first letter";
    // A second edit after the clearing: the cursor must have been left behind the H, or the
    // letters would come in the wrong order.
    gtk_text_buffer_insert_interactive_at_cursor(buffer, "ei", -1, TRUE);
    settle(0.1);
    EXPECT_EQ(text->text(), "Hei");
    GtkTextIter start;
    GtkTextIter end;
    // The buffer is read back as well as the model, because after the delegate's change the two
    // could have drifted apart.
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    char* shown = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    EXPECT_STREQ(shown, "Hei");
    g_free(shown);
    // Offsets 0 to 1 span the H. Its removal has to reach the model as a replacement of that range
    // with nothing, leaving "ei".
    gtk_text_buffer_get_iter_at_offset(buffer, &start, 0);
    gtk_text_buffer_get_iter_at_offset(buffer, &end, 1);
    gtk_text_buffer_delete_interactive(buffer, &start, &end, TRUE);
    settle(0.1);
    EXPECT_EQ(text->text(), "ei");
}

}  // namespace
