// `trakko --trace-startup`: the real program, started on the in-process sandbox, writes each
// milestone of its start once, as it happens, with the time since the process started.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

struct Milestone {
    double milliseconds = 0;
    std::string name;
};

// The program beside the test program's folder (build/<preset>/shell/gtk/trakko).
std::filesystem::path trakkoProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "trakko";
}

// The "startup <ms> ms <milestone>" lines of what the program wrote to stderr, in their order.
std::vector<Milestone> tracedStart(const std::filesystem::path& directory) {
    const auto script = directory / "start.sim";
    std::ofstream(script) << "launch\nsettle\nscreenshot " << (directory / "window.png").string() << "\n";
    // The trace is under test here, not what the desktop's unloaded modules leave at exit
    // (which the sanitized build would report: the in-process gtk tests never check at exit).
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                                trakkoProgram().string() + "' --sandbox --trace-startup --state-dir '" +
                                (directory / "state").string() + "' --script '" + script.string() +
                                "' 2>&1 >/dev/null";
    std::vector<Milestone> milestones;
    std::string rest;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return milestones;
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        std::istringstream words(line);
        std::string word, unit;
        Milestone milestone;
        if (!(words >> word) || word != "startup" || !(words >> milestone.milliseconds >> unit) || unit != "ms") {
            rest += line;
            continue;
        }
        std::getline(words >> std::ws, milestone.name);
        milestones.push_back(milestone);
    }
    EXPECT_EQ(pclose(output), 0) << command << "\n" << rest;
    return milestones;
}

std::vector<std::string> namesOf(const std::vector<Milestone>& milestones) {
    std::vector<std::string> names;
    for (const auto& milestone : milestones) names.push_back(milestone.name);
    return names;
}

TEST(StartupTrace, writesEachMilestoneOnceInTheOrderOfTheStart) {
    testing_support::TempDir directory;
    const auto milestones = tracedStart(directory.path());
    const auto names = namesOf(milestones);

    // The steps the program takes one after another, in this order.
    std::vector<std::string> sequential;
    std::copy_if(names.begin(), names.end(), std::back_inserter(sequential),
                 [](const std::string& name) { return name != "first frame" && name != "web process launched"; });
    EXPECT_THAT(sequential, testing::ElementsAre("process start", "main", "gtk initialised", "environment", "launched",
                                                 "window", "page request sent", "page committed", "page loaded"));
    // What the window and the engine do meanwhile, once each: the window's first frame after it
    // was made; the web process, which the launch's first page load starts, before that.
    const auto position = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    for (const char* parallel : {"first frame", "web process launched"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), parallel), 1) << parallel;
    }
    EXPECT_GT(position("first frame"), position("window"));
    EXPECT_GT(position("web process launched"), position("environment"));
    EXPECT_LT(position("web process launched"), position("window"));

    ASSERT_FALSE(milestones.empty());
    EXPECT_EQ(milestones.front().milliseconds, 0.0);
    for (std::size_t i = 1; i < milestones.size(); ++i) {
        EXPECT_GE(milestones[i].milliseconds, milestones[i - 1].milliseconds) << milestones[i].name;
    }
}

}  // namespace
