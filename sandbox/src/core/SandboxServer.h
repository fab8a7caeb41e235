#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include <httplib.h>

#include "core/RequestPipeline.h"
#include "core/Router.h"
#include "core/SandboxContext.h"
#include "sandbox/SandboxOptions.h"

namespace sandbox {

// One running sandbox: the HTTP(S) server on 127.0.0.1, its listening thread, and the
// context its handlers share. Serving starts in the constructor and ends in the destructor.
class SandboxServer {
  public:
    explicit SandboxServer(const SandboxOptions& options);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    SandboxContext& context() { return *context_; }
    const SandboxContext& context() const { return *context_; }

  private:
    void configure();
    void addRoutes();

    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<SandboxContext> context_;
    std::unique_ptr<RequestPipeline> pipeline_;
    std::unique_ptr<Router> router_;
    std::atomic<bool> listenerEnded_{false};
    std::thread listener_;
};

}  // namespace sandbox
