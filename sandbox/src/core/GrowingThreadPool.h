#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace sandbox {

// The server's connection workers: a thread per connection being served, started when every
// worker is busy, up to `maximumThreads`; beyond that, connections wait in turn. A quiet
// sandbox (a test's) runs a few threads; a loaded one as many as it has clients.
class GrowingThreadPool : public httplib::TaskQueue {
  public:
    explicit GrowingThreadPool(std::size_t maximumThreads);
    ~GrowingThreadPool() override;
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs the queued jobs to their end, then joins every worker.
    void shutdown() override;

    std::size_t threadCount();

  private:
    void work();

    const std::size_t maximumThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace sandbox
