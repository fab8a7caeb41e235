// The finder's map in the window: a fixed position (--location), pins on the libshumate map
// drawing the sandbox's own tiles, a callout opened by clicking a pin, the detail screen
// opened from the callout's detail button.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <shumate/shumate.h>

#include "CommandLine.h"
#include "Console.h"
#include "ScreenshotCheck.h"
#include "gtk/app/GtkConsoleHost.h"
#include "gtk/app/TrakkoRun.h"
#include "gtk/platform/ModelViewWidget.h"
#include "gtk/platform/WidgetCapture.h"
#include "BuildPaths.h"

namespace {

// The land colour of the sandbox's tiles (its tile painter's palette).
constexpr unsigned char land[3] = {242, 239, 233};

// Walks the tree depth first, parent before children, and starts with the given widget itself. It
// goes on below a match, so nested matches are found too, and hidden widgets are visited like the
// others. The pointers are borrowed: no reference is taken, so they hold only while the tree keeps
// the widgets.
void collect(GtkWidget* widget, const std::function<bool(GtkWidget*)>& wanted, std::vector<GtkWidget*>& found) {
    if (wanted(widget)) found.push_back(widget);
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) collect(child, wanted, found);
}

std::vector<GtkWidget*> withClass(GtkWidget* root, const char* name) {
    std::vector<GtkWidget*> found;
    collect(root, [name](GtkWidget* w) { return gtk_widget_has_css_class(w, name); }, found);
    return found;
}

// Only a mapped map counts, so one that is built but not on screen is passed over. The null result
// lets callers poll this until the map appears.
GtkWidget* shumateMapIn(GtkWidget* root) {
    std::vector<GtkWidget*> found;
    collect(root, [](GtkWidget* w) { return SHUMATE_IS_SIMPLE_MAP(w) && gtk_widget_get_mapped(w); }, found);
    return found.empty() ? nullptr : found.front();
}

// How many pixels of the widget's picture have the colour.
std::size_t pixelsOf(GtkWidget* widget, const unsigned char (&rgb)[3]) {
    const auto picture = platform::gtk::WidgetCapture::capture(widget);
    // No picture counts as no pixels, so a caller that polls simply tries again.
    if (!picture) return 0;
    std::size_t count = 0;
    // Steps over four bytes per pixel and ignores alpha. With 8 bytes, i takes 0 and 4 and stops
    // at 8. Adding 3 on the left, instead of subtracting it from the size, keeps an empty buffer
    // from wrapping around.
    for (std::size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
        count += picture->rgba[i] == rgb[0] && picture->rgba[i + 1] == rgb[1] && picture->rgba[i + 2] == rgb[2];
    }
    return count;
}

// The order of the members matters: the host refers to run and both streams, and the console to
// the host, so each must be built before its user and destroyed after it.
struct FinderWindow {
    sim::SimOptions options = [] {
        sim::SimOptions o;
        o.sandbox = true;
        o.resourcesDir = TRAKKO_RESOURCES_DIR;
        return o;
    }();
    trakko::TrakkoRun run{options};
    std::ostringstream out;
    std::ostringstream err;
    trakko::GtkConsoleHost host{run, out, err};
    sim::Console console{host, true, err};

    // Runs on the same console and window each time, so a later script carries on from the state
    // an earlier one left. Messages of the host and the console gather in err, which the tests
    // print on failure.
    int script(const std::string& text, const std::string& name) {
        std::istringstream input(text);
        return console.run(input, name, false);
    }
    GtkWidget* root() { return run.frontEnd().renderer().widget(); }
};

TEST(GtkMap, theFinderShowsPinsOnTheSandboxTilesAndOpensACalloutAndTheDetailScreen) {
    FinderWindow window;
    // Fixed before the script launches the app, so the finder's request can carry these
    // coordinates in its path.
    window.run.fixLocation({59.913868, 10.752245});
    // Each expect line checks the dump before it. The list is checked first, with 50 rows from
    // exactly one request, then the segment switches to the map, which must hold the same number
    // of pins.
    ASSERT_EQ(window.script("defaults hasShownGeofencingAskForPermissionScreen true\n"
                            "permission notifications granted\n"
                            "launch\n"
                            "settle\n"
                            "button loginButton\n"
                            "advance 1\n"
                            "login demo demo\n"
                            "settle\n"
                            "advance 1\n"
                            "tab 2\n"
                            "settle\n"
                            "advance 2\n"
                            "settle\n"
                            "dump\n"
                            "# expect: .requests | count({\"path\": \"/pickup/no/location/59.913868/10.752245.json\"}) = 1\n"
                            "# expect: .front.table[0].rows | length = 50\n"
                            "segment segmentedControl 1\n"
                            "settle\n"
                            "dump\n"
                            "# expect: .front.map.pins | length = 50\n"
                            "# expect: .front.map.userLocation = {\"latitude\": 59.913868, \"longitude\": 10.752245}\n",
                            "finder.sim"),
              sim::Console::exitOk)
        << window.err.str();

    GtkWidget* map = nullptr;
    // The condition also stores the map it finds, and the test stops here if none is mapped within
    // 10 seconds.
    ASSERT_TRUE(window.run.frontEnd().runUntil([&] { return (map = shumateMapIn(window.root())) != nullptr; }, 10));
    // The script checked the pins in the dumped state; this counts the real widgets, which must
    // agree with it.
    EXPECT_EQ(withClass(map, "trakko-pin").size(), 50u);
    EXPECT_EQ(withClass(map, "trakko-user-location").size(), 1u);
    // The tiles come from the sandbox over HTTP and are drawn under the pins.
    EXPECT_TRUE(window.run.frontEnd().runUntil([&] { return pixelsOf(map, land) > 5000; }, 30));

    // A click on the first pin opens its callout.
    const auto pins = withClass(map, "trakko-pin");
    ASSERT_FALSE(pins.empty());
    // Emitting the signal runs the button's handlers at once, without a pointer or coordinates.
    g_signal_emit_by_name(pins.front(), "clicked");
    window.run.frontEnd().renderer().sync();
    ASSERT_EQ(window.script("settle\n"
                            "dump\n"
                            "# expect: .front.map.pins | count({\"selected\": true}) = 1\n"
                            "# expect: .analytics contains {\"action\": \"Vis kartboble\"}\n",
                            "callout.sim"),
              sim::Console::exitOk)
        << window.err.str();
    GtkWidget* detail = nullptr;
    ASSERT_TRUE(window.run.frontEnd().runUntil(
        [&] {
            // A callout's button can exist while its callout is hidden, so finding the class is
            // not enough. gtk_widget_is_visible also requires each ancestor to be visible.
            for (GtkWidget* button : withClass(map, "trakko-callout-detail")) {
                if (gtk_widget_is_visible(button)) detail = button;
            }
            return detail != nullptr;
        },
        10));
    const auto screenshot = gtk_testing::screenshotDirectory() / "map-callout.png";
    EXPECT_TRUE(window.run.frontEnd().screenshot(screenshot));
    // A blank or single-coloured picture would have far fewer colours than this.
    EXPECT_GT(gtk_testing::distinctColours(screenshot), 20u);

    // The callout's detail button opens the point's detail screen.
    g_signal_emit_by_name(detail, "clicked");
    EXPECT_EQ(window.script("settle\n"
                            "advance 1\n"
                            "settle\n"
                            "dump\n"
                            "# expect: .front.screen = \"RVNPickupPointDetailViewController\"\n"
                            "# expect: .front.table[0].rows[0].header = \"Navn\"\n"
                            "# expect: .analytics contains {\"action\": \"Vis hentested fra kart\"}\n",
                            "detail.sim"),
              sim::Console::exitOk)
        << window.err.str();
}

}  // namespace
