// Main-thread cost of one debug-log line: formatting it and handing it to the writer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Environment.h"
#include "services/DebugLog.h"

namespace {

// Times DebugLog::write on the calling thread while file logging is on, using a temporary
// directory with a fixed name that is emptied before the log starts and removed afterwards.
std::filesystem::path freshDirectory(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

void debugLogLine(benchmark::State& state) {
    platform::Environment environment;
    const auto dir = freshDirectory("trakko-bench-debuglog");
    DebugLog log;
    log.startFileLogging(dir);
    for (auto _ : state) {
        log.write({__FILE__, __func__, __LINE__}, "webviewDidFailLoadWithError for request: %@ with code: %li",
                  {"http://127.0.0.1:48080/sporing/receive.html", -1009L});
    }
    // Comes after the timed loop, so flushing is not measured, and before the directory is deleted
    // from under the log.
    log.flush();
    std::filesystem::remove_all(dir);
}
BENCHMARK(debugLogLine)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
