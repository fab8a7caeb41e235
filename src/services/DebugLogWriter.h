#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace spdlog {
class logger;
}

// The debug log's worker: takes lines from callers without blocking on the disk and writes
// them, in order, through a rolling file sink on its own thread. The first line of a batch
// wakes it; it then gathers lines for batchInterval (less when the queue fills up or someone
// flushes) and writes them together, so most lines cost their caller no system call. A line is
// copied into a slot whose text a written batch hands back, so a caller allocates nothing once
// the slots have grown.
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
    void enqueue(std::string_view line);
    // Returns once every line queued before the call is written and flushed.
    void flush();

private:
    // Queued lines in order: count of them from first on, wrapping at queueLimit. Slots past
    // them keep the texts of lines written earlier for reuse.
    struct Lines {
        std::vector<std::string> slots;
        std::size_t first = 0;
        std::size_t count = 0;

        std::string& nextSlot();
        bool full() const { return count == queueLimit; }
        void dropOldest();
    };

    void run();
    void write(Lines& batch);

    std::shared_ptr<spdlog::logger> logger_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    Lines queue_;
    Lines writing_;  // the worker's own: the batch being written, then the spare slots
    std::uint64_t queued_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t flushTarget_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
