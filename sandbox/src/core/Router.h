#pragma once

#include <string>

#include <httplib.h>

#include "core/RequestPipeline.h"

namespace sandbox {

// Registers handlers with the HTTP server, each behind the request pipeline. Patterns are
// regular expressions that must match the whole decoded path.
class Router {
  public:
    enum class Method { Get, Post, Put, Delete };

    Router(httplib::Server& server, RequestPipeline& pipeline)
        : server_(server), pipeline_(pipeline) {}

    void on(Method method, const std::string& pattern, Handler handler);
    // A public handler whose requests are not recorded.
    void onUnrecorded(Method method, const std::string& pattern, Handler handler);
    void onControl(Method method, const std::string& pattern, Handler handler);

  private:
    void add(Method method, const std::string& pattern, httplib::Server::Handler handler);

    httplib::Server& server_;
    RequestPipeline& pipeline_;
};

}  // namespace sandbox
