#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringFormat.h"

class DebugLogWriter;

// Where a debug-log line was written from.
struct LogOrigin {
    const char* file;
    const char* function;
    int line;
};

// The local trace of what the application did: one rolling file of 65536 bytes with one
// earlier file kept, rolled at every launch. Writing is asynchronous: the caller queues the
// line and a worker writes it, in order.
class DebugLog {
public:
    static constexpr std::size_t maximumFileSize = 65536;
    static constexpr std::size_t keptEarlierFiles = 1;
    static constexpr const char* fileName = "trakko.log";

    using Observer = std::function<void(const std::string& text)>;

    DebugLog();
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    // The current environment's log.
    static DebugLog& shared();

    // Adds the file sink in the directory; the file left by the previous run becomes the kept
    // earlier file. Lines written before this only reach the observer.
    void startFileLogging(const std::filesystem::path& directory);

    // The one entry shape: a format in the platform's notation, its arguments, the origin.
    void write(const LogOrigin& origin, std::string_view format,
               std::initializer_list<platform::FormatArg> args);

    // Sees every line as it is written (the simulator console shows them).
    void setObserver(Observer observer);

    // Waits until every queued line is on disk.
    void flush();

    // The kept files, oldest first, and their text in that order.
    std::vector<std::filesystem::path> logFiles() const;
    std::string collectLogText() const;

private:
    std::filesystem::path directory_;
    std::unique_ptr<DebugLogWriter> writer_;
    mutable std::mutex observerMutex_;
    Observer observer_;
    std::atomic<bool> observed_{false};  // whether observer_ is set, read without the lock
};

// The file name that ends a path, worked out when the program is compiled.
consteval const char* logFileNameOf(const char* path) {
    const char* name = path;
    for (const char* at = path; *at != '\0'; ++at) {
        if (*at == '/') name = at + 1;
    }
    return name;
}

#define RVN_DLOG(format, ...)                                                                  \
    ::DebugLog::shared().write(::LogOrigin{::logFileNameOf(__FILE__), __func__, __LINE__}, format, \
                               {__VA_ARGS__})
