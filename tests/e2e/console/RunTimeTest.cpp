#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ApplicationEventLog.h"
#include "DumpComposer.h"
#include "EventJournal.h"
#include "app/AppEvents.h"
#include "support/TestEnvironment.h"

namespace {

using nlohmann::json;

// The window's real clock starts at an arbitrary origin: the dump's times are counted from
// the start of the run, whatever the clock read then.
TEST(RunTime, eventTimesAndTheDumpTimeCountFromTheRunsStartNotTheClocksOrigin) {
    testing_support::TestEnvironment env;
    env.clock().setNow(5000);
    sim::EventJournal journal;
    sim::ApplicationEventLog events(journal, env.clock());
    sim::DumpComposer composer(journal, nullptr, env.clock());

    env.clock().setNow(5001.25);
    AppEvents::post(AppEvents::loginNotification);
    const json first = composer.compose(json::array(), {});
    EXPECT_EQ(first["events"], json::parse(R"([{"name": "loginNotification", "at": 1.25}])"));
    EXPECT_EQ(first["time"], 1.25);

    env.clock().setNow(5003);
    const json second = composer.compose(json::array(), {"https://example.org/a"});
    EXPECT_EQ(second["events"], json::array()) << "each event is in one dump";
    EXPECT_EQ(second["time"], 3);
    EXPECT_EQ(second["opened"], json::array({"https://example.org/a"}));
    EXPECT_EQ(composer.compose(json::array(), {"https://example.org/a"})["opened"], json::array())
        << "an address handed over before the last dump is not repeated";
}

}  // namespace
