#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace spdlog {
class logger;
}

// The debug log's worker: takes lines from callers without blocking on the disk and writes
// them, in order, through a rolling file sink on its own thread. The first line of a batch
// wakes it; it then gathers lines for batchInterval (less when the queue fills up or someone
// flushes) and writes them together, so most lines cost their caller no system call.
class DebugLogWriter {
public:
    static constexpr std::size_t queueLimit = 8192;
    static constexpr std::size_t wakeThreshold = 1024;
    static constexpr std::chrono::milliseconds batchInterval{50};

    DebugLogWriter(const std::filesystem::path& file, std::size_t maximumSize,
                   std::size_t keptFiles);
    ~DebugLogWriter();
    DebugLogWriter(const DebugLogWriter&) = delete;
    DebugLogWriter& operator=(const DebugLogWriter&) = delete;

    // Queues a line; when the queue is full the oldest queued line is dropped.
    void enqueue(std::string line);
    // Returns once every line queued before the call is written and flushed.
    void flush();

private:
    void run();

    std::shared_ptr<spdlog::logger> logger_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::string> queue_;
    std::uint64_t queued_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t flushTarget_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
