#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace testing_support {

// A request as the loopback server received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string target;  // path and query as sent
    httplib::Params params;  // query (and form body) members, decoded
    httplib::Headers headers;
    std::string body;
    int remotePort = 0;  // the client's side of the connection it came on

    std::string header(const std::string& name) const;
    std::size_t headerCount(const std::string& name) const;
};

// A scripted HTTP (or HTTPS) server on 127.0.0.1 and an ephemeral port, serving on its own
// thread: routes answer with handlers (canned answers and faults below), every routed request
// is recorded before its handler runs, and unrouted paths get 404. Routes may be added while
// it runs. Stops in its destructor; a handler that waits ends early when the server stops.
// Destroy HTTP clients before their server, so that idle kept-alive connections close at once.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    struct Tls {
        std::string certificateFile;
        std::string privateKeyFile;
    };

    LoopbackServer();
    explicit LoopbackServer(const Tls& tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes method and a path pattern (std::regex, whole path) to a handler; a later route
    // for the same request wins over an earlier one.
    LoopbackServer& on(const std::string& method, const std::string& pathPattern, Handler handler);
    LoopbackServer& get(const std::string& pathPattern, Handler handler) { return on("GET", pathPattern, std::move(handler)); }
    LoopbackServer& post(const std::string& pathPattern, Handler handler) { return on("POST", pathPattern, std::move(handler)); }

    // How long an idle kept-alive connection stays open (1 s unless set before start()).
    void setKeepAliveSeconds(int seconds) { keepAliveSeconds_ = seconds; }
    // Binds and starts serving; throws std::runtime_error when it cannot.
    void start();
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https) followed by path.
    std::string url(const std::string& path = "") const;

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // The last recorded request; throws std::logic_error when there is none.
    RecordedRequest lastRequest() const;

    // Canned answers.
    static Handler text(int status, std::string body, std::string contentType = "text/plain");
    static Handler json(int status, const nlohmann::json& body);
    static Handler redirect(int status, std::string location);
    // Answers with the request's method, path, query members, headers and body as JSON.
    static Handler echo();
    // Faults.
    Handler delayed(double seconds, Handler then);
    static Handler droppedMidAnswer(std::size_t declaredLength, std::string sentPart);
    static Handler oversized(std::size_t bytes, bool chunked = false);
    static Handler notJson();

    // A port on 127.0.0.1 that refuses connections: bound, never listening, held while alive.
    class RefusingPort {
    public:
        RefusingPort();
        ~RefusingPort();
        RefusingPort(const RefusingPort&) = delete;
        RefusingPort& operator=(const RefusingPort&) = delete;
        int port() const { return port_; }
        std::string url(const std::string& path = "") const;

    private:
        int socket_ = -1;
        int port_ = 0;
    };

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    void dispatch(const httplib::Request& request, httplib::Response& response);
    std::optional<Handler> routeFor(const httplib::Request& request) const;
    void record(const httplib::Request& request);

    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    int keepAliveSeconds_ = 1;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex mutex_;
    std::vector<Route> routes_;
    std::vector<RecordedRequest> recorded_;
};

}  // namespace testing_support
