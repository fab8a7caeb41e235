#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <adwaita.h>
#include <gtest/gtest.h>

#include "GtkTestDisplay.h"

// Listing the tests needs no display; running them starts one (GtkTestDisplay).
int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<gtk_testing::GtkTestDisplay> display;
    if (!listing) {
        display = std::make_unique<gtk_testing::GtkTestDisplay>();
        if (!display->ready()) {
            std::fprintf(stderr, "gtk tests: %s\n", display->problem().c_str());
            return 1;
        }
        adw_init();
    }
    const int result = RUN_ALL_TESTS();
    // GTK ends the process when its display goes away: leave before the display is stopped.
    std::fflush(nullptr);
    display.reset();
    std::_Exit(result);
}
