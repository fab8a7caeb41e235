#include "services/DebugLogWriter.h"

#include <algorithm>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

DebugLogWriter::DebugLogWriter(const std::filesystem::path& file, std::size_t maximumSize,
                               std::size_t keptFiles) {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), maximumSize,
                                                                       keptFiles, true);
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

void DebugLogWriter::enqueue(std::string line) {
    bool wake;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= queueLimit) {
            queue_.pop_front();
            ++written_;  // counted as done: a dropped line is lost, as the log allows
        }
        queue_.push_back(std::move(line));
        ++queued_;
        wake = queue_.size() == 1 || queue_.size() == wakeThreshold;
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
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty() && stopping_) break;
        // Gather the lines that follow before writing, unless asked to hurry.
        wake_.wait_for(lock, batchInterval, [&] {
            return stopping_ || queue_.size() >= wakeThreshold || written_ < flushTarget_;
        });
        std::deque<std::string> batch;
        batch.swap(queue_);
        lock.unlock();
        for (const auto& line : batch) logger_->log(spdlog::level::trace, spdlog::string_view_t(line));
        logger_->flush();
        lock.lock();
        written_ += batch.size();
        drained_.notify_all();
    }
}
