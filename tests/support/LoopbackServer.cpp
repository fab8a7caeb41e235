/*
 * Runs an HTTP or HTTPS server on the loopback address for tests and answers from a table of
 * scripted routes. httplib passes its requests to dispatch, which looks up a handler, records the
 * request and runs the handler on a server thread. The mutex guards the route table and the
 * records, which the test's thread and the server's threads share. Handlers run outside that lock,
 * so they may take their time or call back into the server object.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr const char* loopback = "127.0.0.1";

}  // namespace

// A missing header and one sent empty both give an empty string; headerCount tells them apart.
std::string RecordedRequest::header(const std::string& name) const {
    auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

std::size_t RecordedRequest::headerCount(const std::string& name) const { return headers.count(name); }

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

// A certificate or key that cannot be loaded does not show here but in start(), through
// is_valid().
LoopbackServer::LoopbackServer(const Tls& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.privateKeyFile.c_str())),
      tls_(true) {}

// The thread must be joined before its member is destroyed, since destroying a joinable
// std::thread ends the process.
LoopbackServer::~LoopbackServer() { stop(); }

LoopbackServer& LoopbackServer::on(const std::string& method, const std::string& pathPattern, Handler handler) {
    std::lock_guard lock(mutex_);
    // std::regex throws on a malformed pattern, so a bad route fails here and not at the first
    // request.
    routes_.push_back({method, std::regex(pathPattern), std::move(handler)});
    return *this;
}

void LoopbackServer::start() {
    if (!server_->is_valid()) throw std::runtime_error("loopback server: invalid setup (certificate?)");
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        dispatch(request, response);
    };
    const std::string any = ".*";
    // httplib only gets catch-all routes. The real table stays in routes_ under the mutex, which
    // is what lets on() add routes while requests are being served.
    server_->Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler).Delete(any, handler).Options(any, handler);
    // Idle kept-alive connections hold up stop() for at most this long.
    server_->set_keep_alive_timeout(keepAliveSeconds_);
    // Binding before the thread starts means port_ is known, and url() usable, by the time start()
    // returns.
    port_ = server_->bind_to_any_port(loopback);
    if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that has begun to accept.
    for (int waited = 0; !server_->is_running(); ++waited) {
        // At 1 ms or more per round this gives up after about ten seconds at the earliest.
        if (waited == 10000) throw std::runtime_error("loopback server: did not start serving");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackServer::stop() {
    // Set before the join, because the join waits for running handlers and a delayed one would
    // otherwise sleep out its full time. The flag is not reset, so delayed handlers no longer wait
    // after a stop.
    stopping_->store(true);
    // Covers a server that was never started and a second call, such as the destructor's after an
    // explicit stop().
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://" + loopback + ":" + std::to_string(port_) + path;
}

void LoopbackServer::record(const httplib::Request& request) {
    // Copied before taking the lock, which is then held only for the move into the list.
    RecordedRequest recorded{request.method, request.path,    request.target,
                             request.params, request.headers, request.body, request.remote_port};
    std::lock_guard lock(mutex_);
    recorded_.push_back(std::move(recorded));
}

std::optional<LoopbackServer::Handler> LoopbackServer::routeFor(const httplib::Request& request) const {
    std::lock_guard lock(mutex_);
    // Searching from the back makes the latest matching route win. The handler is returned as a
    // copy, so it stays valid when on() grows the vector meanwhile.
    for (auto route = routes_.rbegin(); route != routes_.rend(); ++route) {
        if (route->method == request.method && std::regex_match(request.path, route->pattern)) return route->handler;
    }
    return std::nullopt;
}

void LoopbackServer::dispatch(const httplib::Request& request, httplib::Response& response) {
    auto handler = routeFor(request);
    if (!handler) {
        response.status = 404;
        response.set_content("no route", "text/plain");
        return;
    }
    // Recording comes before the answer, so a client that has its answer can already find the
    // request in requests().
    record(request);
    (*handler)(request, response);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return recorded_.size();
}

RecordedRequest LoopbackServer::lastRequest() const {
    std::lock_guard lock(mutex_);
    if (recorded_.empty()) throw std::logic_error("loopback server: no request recorded");
    return recorded_.back();
}

LoopbackServer::Handler LoopbackServer::text(int status, std::string body, std::string contentType) {
    return [status, body = std::move(body), contentType = std::move(contentType)](const httplib::Request&,
                                                                                    httplib::Response& response) {
        response.status = status;
        response.set_content(body, contentType.c_str());
    };
}

LoopbackServer::Handler LoopbackServer::json(int status, const nlohmann::json& body) {
    return text(status, body.dump(), "application/json");
}

LoopbackServer::Handler LoopbackServer::redirect(int status, std::string location) {
    return [status, location = std::move(location)](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_header("Location", location);
    };
}

// Names may repeat, so each maps to an array: a=1&a=2 gives {"a":["1","2"]}. The first push_back
// turns the fresh null entry into that array. Text must be valid UTF-8, or dump() throws.
LoopbackServer::Handler LoopbackServer::echo() {
    return [](const httplib::Request& request, httplib::Response& response) {
        nlohmann::json headers = nlohmann::json::object();
        for (const auto& [name, value] : request.headers) headers[name].push_back(value);
        nlohmann::json query = nlohmann::json::object();
        for (const auto& [name, value] : request.params) query[name].push_back(value);
        const nlohmann::json answer = {{"method", request.method}, {"path", request.path},
                                       {"query", query}, {"headers", headers}, {"body", request.body}};
        response.set_content(answer.dump(), "application/json");
    };
}

// Shares ownership of the stop flag instead of capturing the server, and polls it every 5 ms. When
// the server stops, the wait ends and the wrapped handler still runs.
LoopbackServer::Handler LoopbackServer::delayed(double seconds, Handler then) {
    return [stopping = stopping_, seconds, then = std::move(then)](const httplib::Request& request,
                                                                    httplib::Response& response) {
        using namespace std::chrono;
        const auto until = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
        while (steady_clock::now() < until && !stopping->load()) std::this_thread::sleep_for(milliseconds(5));
        then(request, response);
    };
}

LoopbackServer::Handler LoopbackServer::droppedMidAnswer(std::size_t declaredLength, std::string sentPart) {
    return [declaredLength, sentPart = std::move(sentPart)](const httplib::Request&, httplib::Response& response) {
        response.status = 200;
        // The declared length goes out as Content-Length. The first call, at offset 0, sends
        // sentPart; the next has a higher offset and fails, which leaves the body short. So
        // sentPart must be shorter than declaredLength and not empty, or the offset would stay 0.
        response.set_content_provider(declaredLength, "application/json",
                                      [sentPart](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;  // closes the connection
                                          sink.write(sentPart.data(), sentPart.size());
                                          return true;
                                      });
    };
}

LoopbackServer::Handler LoopbackServer::oversized(std::size_t bytes, bool chunked) {
    if (!chunked) return text(200, std::string(bytes, 'x'));
    return [bytes](const httplib::Request&, httplib::Response& response) {
        response.status = 200;
        // Without a declared length the client can learn the size only by reading. For 150000
        // bytes the chunks are 65536, 65536 and 18928, and then done() ends the body.
        response.set_chunked_content_provider("text/plain", [bytes](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= bytes) {
                sink.done();
                return true;
            }
            const std::string chunk(std::min<std::size_t>(64 * 1024, bytes - offset), 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    };
}

LoopbackServer::Handler LoopbackServer::notJson() {
    // Status 200 is deliberate in effect: the client sees success and meets the problem only when
    // it parses the body.
    return text(200, "<html><body>Service unavailable</body></html>", "text/html");
}

LoopbackServer::RefusingPort::RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose a free port, which getsockname reads back below.
    address.sin_port = 0;
    ::inet_pton(AF_INET, loopback, &address.sin_addr);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        if (socket_ >= 0) ::close(socket_);
        throw std::runtime_error("refusing port: cannot bind 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

LoopbackServer::RefusingPort::~RefusingPort() { ::close(socket_); }

std::string LoopbackServer::RefusingPort::url(const std::string& path) const {
    return std::string("http://") + loopback + ":" + std::to_string(port_) + path;
}

}  // namespace testing_support
