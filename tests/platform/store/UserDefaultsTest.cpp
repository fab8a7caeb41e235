/*
 * Each test gives a UserDefaults store its own temporary directory, writes values through the
 * typed setters or as raw JSON, and reads them back from that store, from a second store on the
 * same file, or from the disk. A typed getter returns an empty optional when the key is absent or
 * holds another type, so most expectations compare with a value or std::nullopt. To see a write
 * from outside, a test must either flush or let the first store end, since synchronize may leave
 * the disk write to a worker. Failures and recoveries reach the tests through an optional callback
 * that collects messages.
 */
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "StoreTestFiles.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using store_test::filesStartingWith;
using store_test::readText;
using store_test::writeText;

// The microsecond part is not zero, so a store that cut dates to seconds or milliseconds would
// fail. Dates are kept as a JSON number of seconds, and a double near 1.7e9 has steps of about
// 0.24 microseconds, so reading back the exact value takes rounding to the nearest microsecond.
const UserDefaults::Date someDate = UserDefaults::Date(1'712'345'678s + 123'456us);

// One value type to try. The check runs on the store that took the write and again on a reloaded
// one, so it may rely only on what is persisted.
struct RoundTrip {
    const char* name;
    std::function<void(UserDefaults&)> write;
    std::function<void(const UserDefaults&)> check;
};

std::vector<RoundTrip> roundTrips() {
    return {
        {"boolTrue", [](UserDefaults& d) { d.setBool("k", true); },
         [](const UserDefaults& d) { EXPECT_EQ(d.boolValue("k"), true); }},
        {"boolFalse", [](UserDefaults& d) { d.setBool("k", false); },
         [](const UserDefaults& d) { EXPECT_EQ(d.boolValue("k"), false); }},
        {"integerExtremes", [](UserDefaults& d) { d.setInteger("k", INT64_MIN); d.setInteger("m", INT64_MAX); },
         [](const UserDefaults& d) {
             // Both ends of the range must stay integers all the way through the file: a double
             // has 53 bits of precision and would turn 9223372036854775807 into
             // 9223372036854775808.
             EXPECT_EQ(d.integer("k"), INT64_MIN);
             EXPECT_EQ(d.integer("m"), INT64_MAX);
         }},
        {"double", [](UserDefaults& d) { d.setDouble("k", -0.1); },
         [](const UserDefaults& d) { EXPECT_EQ(d.doubleValue("k"), -0.1); }},
        {"unicodeString", [](UserDefaults& d) { d.setString("k", "bl\u00e5b\u00e6r \"q\"\n"); },
         [](const UserDefaults& d) { EXPECT_EQ(d.string("k"), "bl\u00e5b\u00e6r \"q\"\n"); }},
        {"emptyString", [](UserDefaults& d) { d.setString("k", ""); },
         [](const UserDefaults& d) { EXPECT_EQ(d.string("k"), ""); }},
        {"dateToTheMicrosecond", [](UserDefaults& d) { d.setDate("k", someDate); },
         [](const UserDefaults& d) { EXPECT_EQ(d.date("k"), someDate); }},
        {"dateBeforeNineteenSeventy", [](UserDefaults& d) { d.setDate("k", UserDefaults::Date(-86'400s - 5us)); },
         [](const UserDefaults& d) { EXPECT_EQ(d.date("k"), UserDefaults::Date(-86'400s - 5us)); }},
        {"stringList", [](UserDefaults& d) { d.setStringList("k", {"0123", "", "\u00f8"}); },
         [](const UserDefaults& d) {
             // The digits in "0123" must remain text with their leading zero, and the empty
             // element must keep its place in the list.
             EXPECT_EQ(d.stringList("k"), (std::vector<std::string>{"0123", "", "\u00f8"}));
         }},
        {"emptyStringList", [](UserDefaults& d) { d.setStringList("k", {}); },
         [](const UserDefaults& d) { EXPECT_EQ(d.stringList("k"), std::vector<std::string>{}); }},
        {"overwriteChangesType", [](UserDefaults& d) { d.setString("k", "x"); d.setInteger("k", 7); },
         [](const UserDefaults& d) {
             // The second write replaces both value and type, so nothing of the earlier string may
             // be left to read.
             EXPECT_EQ(d.integer("k"), 7);
             EXPECT_EQ(d.string("k"), std::nullopt);
         }},
    };
}

TEST(UserDefaults, everyTypeReadsBackInMemoryAndAfterReload) {
    for (const RoundTrip& trip : roundTrips()) {
        SCOPED_TRACE(trip.name);
        testing_support::TempDir dir;
        const auto file = dir.path() / "defaults.json";
        {
            // The inner scope ends this store before the next one opens the file. Its destructor
            // writes what synchronize has only queued; without the scope the reload could find no
            // file yet.
            UserDefaults defaults(file);
            trip.write(defaults);
            trip.check(defaults);
            ASSERT_TRUE(defaults.synchronize());
        }
        UserDefaults reloaded(file);
        trip.check(reloaded);
    }
}

TEST(UserDefaults, valueOfAnotherTypeReadsAsAbsent) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json");
    d.setString("text", "true");
    d.setInteger("two", 2);
    d.setDouble("half", 1.5);
    // A plain number that would pass for seconds since 1970 must still not read as a date, because
    // only the typed object form counts as one.
    d.setDouble("epoch", 1.8e9);
    d.setStringList("list", {"a"});
    d.setDate("date", someDate);

    EXPECT_EQ(d.boolValue("text"), std::nullopt);
    EXPECT_EQ(d.integer("text"), std::nullopt);
    EXPECT_EQ(d.doubleValue("text"), std::nullopt);
    EXPECT_EQ(d.date("text"), std::nullopt);
    EXPECT_EQ(d.stringList("text"), std::nullopt);
    // Only 0 and 1 convert to bool, so 2 is absent rather than true.
    EXPECT_EQ(d.boolValue("two"), std::nullopt);
    // A fraction is not truncated: 1.5 does not read as 1.
    EXPECT_EQ(d.integer("half"), std::nullopt);
    EXPECT_EQ(d.boolValue("half"), std::nullopt);
    EXPECT_EQ(d.date("epoch"), std::nullopt);
    EXPECT_EQ(d.string("list"), std::nullopt);
    // A date is stored as a JSON object, so it matches neither the string, the double nor the list
    // getter.
    EXPECT_EQ(d.string("date"), std::nullopt);
    EXPECT_EQ(d.doubleValue("date"), std::nullopt);
    EXPECT_EQ(d.stringList("date"), std::nullopt);
    EXPECT_EQ(d.boolValue("missing"), std::nullopt);
    // The untyped getter has no optional to leave empty and answers a missing key with JSON null.
    EXPECT_TRUE(d.object("missing").is_null());
}

TEST(UserDefaults, boolsAndTheIntegersZeroAndOneInterconvert) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json");
    d.setBool("flag", true);
    d.setInteger("zero", 0);
    d.setInteger("one", 1);
    EXPECT_EQ(d.integer("flag"), 1);
    EXPECT_EQ(d.boolValue("zero"), false);
    EXPECT_EQ(d.boolValue("one"), true);
    EXPECT_EQ(d.doubleValue("one"), 1.0);
    // The conversion is not symmetric: integer 1 reads as 1.0, and true reads as 1, but true does
    // not read as a double.
    EXPECT_EQ(d.doubleValue("flag"), std::nullopt);
}

TEST(UserDefaults, nonFiniteDoubleRemovesTheValue) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json");
    for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // A finite value goes in first, so the test shows that the bad write removes it rather
        // than being ignored and leaving 1.0 behind.
        d.setDouble("x", 1.0);
        d.setDouble("x", value);
        EXPECT_EQ(d.doubleValue("x"), std::nullopt) << value;
        // JSON has no NaN or infinity. The key itself must be gone, since a stored null would also
        // read as absent through the getter.
        EXPECT_FALSE(d.dictionaryRepresentation().contains("x"));
    }
}

TEST(UserDefaults, malformedStoredValuesReadAsAbsent) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    // The text is written directly because the setters do not produce such values.
    // 18446744073709551615 is the largest unsigned 64-bit number and does not fit a signed one,
    // and 1e300 seconds lies far outside what Date can hold.
    writeText(file, R"({"mixedList": ["a", 1], "dateAsText": {"$date": "soon"},
        "dateWithExtra": {"$date": 5, "x": 1}, "dateTooFar": {"$date": 1e300},
        "hugeUnsigned": 18446744073709551615, "ok": {"$date": 10.5}})");
    UserDefaults d(file);
    EXPECT_EQ(d.stringList("mixedList"), std::nullopt);
    EXPECT_EQ(d.date("dateAsText"), std::nullopt);
    EXPECT_EQ(d.date("dateWithExtra"), std::nullopt);
    EXPECT_EQ(d.date("dateTooFar"), std::nullopt);
    EXPECT_EQ(d.integer("hugeUnsigned"), std::nullopt);
    // The well-formed entry beside the bad ones still reads, 10.5 becoming 10 s and 500 ms, so one
    // malformed value does not spoil the file.
    EXPECT_EQ(d.date("ok"), UserDefaults::Date(10s + 500ms));
}

TEST(UserDefaults, datesAreStoredInATypedForm) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json");
    d.setDate("when", UserDefaults::Date(1'500'000'000s + 250ms));
    // A quarter of a second is exact in binary, which lets the comparison use plain equality on
    // doubles.
    EXPECT_EQ(d.object("when"), (nlohmann::json{{"$date", 1'500'000'000.25}}));
    // The file is read while the store is still alive, so this has to be a flush; a synchronize
    // could return before the file exists.
    ASSERT_TRUE(d.flush());
    auto stored = nlohmann::json::parse(readText(d.file()));
    EXPECT_EQ(stored.at("when").at("$date"), 1'500'000'000.25);
}

TEST(UserDefaults, registeredDefaultsAnswerOnlyForKeysWithoutAWrittenValue) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    UserDefaults d(file);
    // Defaults are given as JSON, so a date must first be turned into its typed object form by
    // dateValue.
    d.registerDefaults({{"firstTime", true}, {"status", 0}, {"since", UserDefaults::dateValue(someDate)}});
    EXPECT_EQ(d.boolValue("firstTime"), true);
    EXPECT_EQ(d.integer("status"), 0);
    EXPECT_EQ(d.date("since"), someDate);

    d.setBool("firstTime", false);
    d.setInteger("status", 2);
    EXPECT_EQ(d.boolValue("firstTime"), false);
    EXPECT_EQ(d.integer("status"), 2);

    d.registerDefaults({{"firstTime", true}});
    EXPECT_EQ(d.boolValue("firstTime"), false) << "a written value masks a later registration";

    d.remove("firstTime");
    EXPECT_EQ(d.boolValue("firstTime"), true) << "a removed key falls back to its default";
    // Only written values are listed: "since" and the default for "firstTime" still answer reads
    // but do not appear here.
    EXPECT_EQ(d.dictionaryRepresentation(), (nlohmann::json{{"status", 2}}));

    ASSERT_TRUE(d.flush());
    UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.boolValue("firstTime"), std::nullopt) << "defaults are not persisted";
    EXPECT_EQ(reloaded.integer("status"), 2);
}

TEST(UserDefaults, laterRegistrationReplacesAnEarlierOne) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json");
    d.registerDefaults({{"agent", "a"}});
    d.registerDefaults({{"agent", "b"}});
    // An argument that is not a JSON object is ignored, and the defaults registered before it stay
    // in force.
    d.registerDefaults(nlohmann::json::array({1, 2}));
    EXPECT_EQ(d.string("agent"), "b");
}

TEST(UserDefaults, removedKeyIsGoneAfterReload) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    {
        UserDefaults d(file);
        d.setString("token", "abc");
        d.setString("keep", "x");
        ASSERT_TRUE(d.synchronize());
        d.remove("token");
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.string("token"), std::nullopt);
    EXPECT_EQ(reloaded.string("keep"), "x");
}

TEST(UserDefaults, unsynchronizedChangesAreWrittenWhenTheStoreEnds) {
    testing_support::TempDir dir;
    // The "nested" directory does not exist yet, so the write must create it. The store in the
    // block below is a temporary that ends with its statement, and its destructor does the write
    // without any synchronize or flush.
    const auto file = dir.path() / "nested" / "defaults.json";
    { UserDefaults(file).setInteger("n", 5); }
    EXPECT_EQ(UserDefaults(file).integer("n"), 5);
}

TEST(UserDefaults, settingsFileIsPrivateToTheUser) {
    testing_support::TempDir dir;
    // With a umask of 0 the system takes no permission bits away, so the 0600 expected below can
    // only come from the mode the store itself asks for.
    store_test::ScopedUmask openMask(0);
    UserDefaults d(dir.path() / "defaults.json");
    d.setBool("x", true);
    ASSERT_TRUE(d.flush());
    EXPECT_EQ(store_test::permissions(d.file()), 0600u);
}

TEST(UserDefaults, staleTemporaryFileFromACrashIsIgnoredAndRemoved) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    {
        UserDefaults d(file);
        d.setString("name", "before");
        ASSERT_TRUE(d.synchronize());
    }
    // The name follows the store's own pattern for temporaries and the content is cut off in
    // mid-string. Opening the store must read the real file, delete this one and report nothing,
    // as a leftover temporary is no loss of data. The same cleanup is why a second store should
    // not be opened while another is writing.
    writeText(dir.path() / "defaults.json.tmp-0123456789abcdef", R"({"name": "half-writ)");
    std::vector<std::string> reports;
    UserDefaults d(file, [&](std::string message) { reports.push_back(std::move(message)); });
    EXPECT_EQ(d.string("name"), "before");
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(filesStartingWith(dir.path(), "defaults.json.tmp-").empty());
}

TEST(UserDefaults, writeLeavesNoTemporaryFileBehind) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json");
    for (int i = 0; i < 3; ++i) {
        d.setInteger("i", i);
        ASSERT_TRUE(d.flush());
    }
    // The prefix also matches temporaries and files moved aside, so a count of one means that only
    // the settings file is there.
    EXPECT_EQ(filesStartingWith(dir.path(), "defaults.json").size(), 1u);
}

TEST(UserDefaults, corruptFileIsMovedAsideAndTheStoreStartsEmptyAndStillWrites) {
    // Besides broken text, the cases include valid JSON whose top level is not an object, an empty
    // file and bytes that are not UTF-8. They are all handled alike.
    const char* corruptContents[] = {R"({"name": "trunc)", "[1, 2]", "", "\"just text\"", "\xff\xfe{}"};
    for (const char* corrupt : corruptContents) {
        SCOPED_TRACE(corrupt);
        testing_support::TempDir dir;
        const auto file = dir.path() / "defaults.json";
        writeText(file, corrupt);
        std::vector<std::string> reports;
        {
            UserDefaults d(file, [&](std::string message) { reports.push_back(std::move(message)); });
            EXPECT_TRUE(d.dictionaryRepresentation().empty());
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("moved aside"), std::string::npos) << reports[0];
            auto aside = filesStartingWith(dir.path(), "defaults.json.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            // The moved file keeps its bytes unchanged, so its content can still be recovered by
            // hand.
            EXPECT_EQ(readText(aside[0]), corrupt);
            d.setString("name", "after");
            EXPECT_TRUE(d.synchronize());
        }
        EXPECT_EQ(UserDefaults(file).string("name"), "after");
        // The reopened store above has no callback, so this count shows that the first store
        // reported nothing more while writing and ending.
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST(UserDefaults, directoryInPlaceOfTheFileIsMovedAside) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    std::filesystem::create_directory(file);
    std::vector<std::string> reports;
    UserDefaults d(file, [&](std::string message) { reports.push_back(std::move(message)); });
    EXPECT_EQ(reports.size(), 1u);
    // A value must be pending for the flush to have something to write; the new regular file then
    // proves that the path was freed.
    d.setBool("x", true);
    EXPECT_TRUE(d.flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(UserDefaults, failedWriteIsReportedAndKeepsTheValuesForTheNextAttempt) {
    testing_support::TempDir dir;
    const auto blocker = dir.path() / "not-a-directory";
    writeText(blocker, "x");
    std::vector<std::string> reports;
    // The parent of the settings file is itself a regular file, so the directory cannot be created
    // and every write fails until the blocker is removed.
    UserDefaults d(blocker / "defaults.json", [&](std::string message) { reports.push_back(std::move(message)); });
    d.setString("word", "sesame");
    EXPECT_FALSE(d.flush());
    EXPECT_FALSE(d.synchronize()) << "a synchronize tells of the failed write";
    // Opening, the failed flush and the synchronize that returns false give one report between
    // them, not one each.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].find("sesame"), std::string::npos) << "reports name the file, not the content";
    EXPECT_EQ(d.string("word"), "sesame");

    std::filesystem::remove(blocker);
    EXPECT_TRUE(d.flush()) << "still unsaved, so the next write tries again";
    EXPECT_EQ(UserDefaults(blocker / "defaults.json").string("word"), "sesame");
}

TEST(UserDefaults, concurrentWritersAllLand) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    {
        UserDefaults d(file);
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t) {
            // The store is shared by reference, but the thread number is copied because the loop
            // goes on changing it.
            writers.emplace_back([&d, t] {
                for (int i = 0; i < 50; ++i) {
                    d.setInteger("k" + std::to_string(t) + "-" + std::to_string(i), i);
                    // Each thread synchronizes at 0, 10, 20, 30 and 40, so writes to disk overlap
                    // with changes from the other threads.
                    if (i % 10 == 0) d.synchronize();
                }
            });
        }
        for (auto& writer : writers) writer.join();
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults reloaded(file);
    // Four threads with 50 distinct keys each give 200, so any lost update lowers the count.
    EXPECT_EQ(reloaded.dictionaryRepresentation().size(), 200u);
    EXPECT_EQ(reloaded.integer("k3-49"), 49);
}

}  // namespace
}  // namespace platform
