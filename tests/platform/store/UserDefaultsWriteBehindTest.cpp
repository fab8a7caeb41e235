// Settings written behind: a synchronize costs the caller no disk write, a flush writes at
// once, and a process killed at any moment leaves a whole file holding what was flushed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/JsonObjectFile.h"
#include "platform/UserDefaults.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

nlohmann::json onDisk(const std::filesystem::path& file) { return JsonObjectFile(file, 0600, {}).load(); }

TEST(UserDefaultsWriteBehind, synchronizeLeavesTheWriteToTheWorkerAndFlushWritesAtOnce) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json", {}, 1h);
    d.setString("name", "value");
    EXPECT_TRUE(d.synchronize());
    EXPECT_FALSE(std::filesystem::exists(d.file()));
    EXPECT_TRUE(d.flush());
    EXPECT_EQ(onDisk(d.file()).value("name", ""), "value");
}

TEST(UserDefaultsWriteBehind, theWorkerWritesWithoutAFlush) {
    testing_support::TempDir dir;
    UserDefaults d(dir.path() / "defaults.json", {}, 1ms);
    d.setInteger("n", 7);
    d.synchronize();
    d.waitForPendingWrite();  // reading while the worker writes would clear away its temporary
    EXPECT_EQ(onDisk(d.file()).value("n", 0), 7);
}

TEST(UserDefaultsWriteBehind, aBurstEndsWithItsLastValuesWhenTheStoreEnds) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "defaults.json";
    {
        UserDefaults d(file, {}, 1h);
        for (int i = 0; i < 1000; ++i) {
            d.setInteger("i", i);
            d.synchronize();
        }
    }
    EXPECT_EQ(onDisk(file).value("i", -1), 999);
}

// The child writes counters behind and flushes every tenth, telling the parent each flushed
// value; killed at a random moment, it must leave a whole file holding at least that value.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int report) {
    UserDefaults d(file, {}, 1ms);
    for (int i = 1;; ++i) {
        d.setInteger("counter", i);
        d.setString("padding", std::string(static_cast<std::size_t>(i % 4096), 'x'));
        d.synchronize();
        if (i % 10 == 0 && d.flush()) {
            if (write(report, &i, sizeof i) != sizeof i) _exit(2);
        }
    }
}

TEST(UserDefaultsWriteBehind, aKilledWriterLeavesAWholeFileWithEverythingFlushed) {
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        testing_support::TempDir dir;
        const auto file = dir.path() / "defaults.json";
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeUntilKilled(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        int flushed = 0;
        int value = 0;
        // Wait for the first flush, then let it run a random while before the kill.
        ASSERT_EQ(read(pipeEnds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        flushed = value;
        while (read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) flushed = value;
        close(pipeEnds[0]);

        std::vector<std::string> reports;
        UserDefaults reloaded(file, [&](std::string message) { reports.push_back(std::move(message)); });
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_GE(reloaded.integer("counter").value_or(0), flushed);
    }
}

}  // namespace
}  // namespace platform
