/*
 * Connects path patterns to handlers. Each public registration method wraps the handler in a
 * lambda that calls one pipeline method, and add gives that lambda to the server, so the choice of
 * method decides which checks a route gets. The lambdas hold `this`, so the router and its
 * pipeline must live as long as the server can call them.
 */
#include "core/Router.h"

namespace sandbox {

void Router::on(Method method, const std::string& pattern, Handler handler) {
    add(method, pattern,
        [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            pipeline_.serve(req, res, handler);
        });
}

void Router::onUnrecorded(Method method, const std::string& pattern, Handler handler) {
    add(method, pattern,
        [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            pipeline_.serveUnrecorded(req, res, handler);
        });
}

void Router::onControl(Method method, const std::string& pattern, Handler handler) {
    add(method, pattern,
        [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
            pipeline_.serveControl(req, res, handler);
        });
}

void Router::add(Method method, const std::string& pattern, httplib::Server::Handler handler) {
    // There is no default case: a value added to Method needs its own case, or its routes are
    // silently not registered.
    switch (method) {
        case Method::Get:
            server_.Get(pattern, std::move(handler));
            break;
        case Method::Post:
            server_.Post(pattern, std::move(handler));
            break;
        case Method::Put:
            server_.Put(pattern, std::move(handler));
            break;
        case Method::Delete:
            server_.Delete(pattern, std::move(handler));
            break;
    }
}

}  // namespace sandbox
