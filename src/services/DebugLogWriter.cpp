#include "services/DebugLogWriter.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

namespace {

constexpr mode_t logFileMode = 0600;
// A slot that held a longer line gives its memory back once the line is written.
constexpr std::size_t keptSlotCapacity = 1024;

// Every file the sink opens, at start and at each roll, is created private; a file that an
// earlier run left open to others is narrowed once open.
spdlog::file_event_handlers privateFiles() {
    spdlog::file_event_handlers handlers;
    handlers.before_open = [](const spdlog::filename_t& name) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, logFileMode);
        if (fd >= 0) ::close(fd);
    };
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
        ::fchmod(::fileno(file), logFileMode);
    };
    return handlers;
}

}  // namespace

DebugLogWriter::DebugLogWriter(const std::filesystem::path& file, std::size_t maximumSize,
                               std::size_t keptFiles) {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), maximumSize,
                                                                       keptFiles, true, privateFiles());
    logger_ = std::make_shared<spdlog::logger>("debug", std::move(sink));
    logger_->set_level(spdlog::level::trace);
    logger_->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
    worker_ = std::thread([this] { run(); });
}

DebugLogWriter::~DebugLogWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::string& DebugLogWriter::Lines::nextSlot() {
    const auto index = (first + count++) % queueLimit;
    if (index == slots.size()) slots.emplace_back();
    return slots[index];
}

void DebugLogWriter::Lines::dropOldest() {
    first = (first + 1) % queueLimit;
    --count;
}

void DebugLogWriter::enqueue(std::string_view line) {
    bool wake;
    {
        std::lock_guard lock(mutex_);
        if (queue_.full()) {
            queue_.dropOldest();
            ++written_;  // counted as done: a dropped line is lost, as the log allows
        }
        queue_.nextSlot().assign(line);
        ++queued_;
        wake = queue_.count == 1 || queue_.count == wakeThreshold;
    }
    if (wake) wake_.notify_one();
}

void DebugLogWriter::flush() {
    std::unique_lock lock(mutex_);
    const auto target = queued_;
    flushTarget_ = std::max(flushTarget_, target);
    wake_.notify_one();
    drained_.wait(lock, [&] { return written_ >= target; });
}

void DebugLogWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || queue_.count > 0; });
        if (queue_.count == 0 && stopping_) break;
        // Gather the lines that follow before writing, unless asked to hurry.
        wake_.wait_for(lock, batchInterval, [&] {
            return stopping_ || queue_.count >= wakeThreshold || written_ < flushTarget_;
        });
        std::swap(queue_, writing_);
        lock.unlock();
        write(writing_);
        lock.lock();
        written_ += writing_.count;
        writing_.first = 0;
        writing_.count = 0;
        drained_.notify_all();
    }
}

void DebugLogWriter::write(Lines& batch) {
    for (std::size_t i = 0; i < batch.count; ++i) {
        auto& line = batch.slots[(batch.first + i) % queueLimit];
        logger_->log(spdlog::level::trace, spdlog::string_view_t(line.data(), line.size()));
        if (line.capacity() > keptSlotCapacity) std::string().swap(line);
    }
    logger_->flush();
}
