#pragma once

#include <functional>

#include <httplib.h>

#include "core/SandboxContext.h"

namespace sandbox {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// What happens around every handler: public requests are recorded, meet their armed fault
// and the test environment's password, and their HTML answers are dressed for the client
// (PageLook); control requests come from loopback peers only.
class RequestPipeline {
  public:
    explicit RequestPipeline(SandboxContext& context) : context_(context) {}

    void serve(const httplib::Request& req, httplib::Response& res, const Handler& handler);
    // As serve, without recording the request (map tiles: a map asks for dozens at a time).
    void serveUnrecorded(const httplib::Request& req, httplib::Response& res, const Handler& handler);
    void serveControl(const httplib::Request& req, httplib::Response& res, const Handler& handler);

  private:
    void record(const httplib::Request& req);

    SandboxContext& context_;
};

}  // namespace sandbox
