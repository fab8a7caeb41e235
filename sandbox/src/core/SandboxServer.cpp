#include "core/SandboxServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <stdexcept>

#include "core/GrowingThreadPool.h"
#include "http/Reply.h"
#include "model/SeedFile.h"
#include "services/ControlDataService.h"
#include "services/PushNotifier.h"
#include "services/ControlService.h"
#include "services/FeedbackService.h"
#include "services/GeofenceService.h"
#include "services/IdentityApi.h"
#include "services/LoginPages.h"
#include "services/PickupPointService.h"
#include "services/PushRegistrationService.h"
#include "services/RegistrationPages.h"
#include "services/RemoteLogService.h"
#include "services/ReverseGeocodingService.h"
#include "services/MapTileService.h"
#include "services/SessionPages.h"
#include "services/ShareService.h"
#include "services/SitePages.h"
#include "BuildPaths.h"


namespace sandbox {
namespace {

// A connection holds its worker while it is open, so the workers grow with the clients, up to
// this many; a client that stalls in its request is dropped after the read time-out.
constexpr std::size_t kMostWorkerThreads = 1024;
constexpr int kReadTimeoutSeconds = 2;
constexpr std::size_t kRequestsPerConnection = 100;
constexpr std::size_t kLargestBody = 1u << 20;
// The library listens with a backlog of 5, which drops the connections of a burst of clients.
constexpr int kListenBacklog = 1024;

std::filesystem::path orDefault(const std::filesystem::path& given, const char* fallback) {
    return given.empty() ? std::filesystem::path(fallback) : given;
}

// Unlike the library's default, no SO_REUSEPORT: a second sandbox on a port in use must fail
// instead of sharing the port's connections with the first. Accepted connections inherit
// TCP_NODELAY: an answer leaves in two writes (headers, body), and without it the body waits
// for the client's delayed acknowledgement (40 ms on every keep-alive request).
void listenerOptions(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

// `listening` receives the listening socket once the server binds.
std::unique_ptr<httplib::Server> makeServer(const SandboxOptions& options, socket_t& listening) {
    std::unique_ptr<httplib::Server> server;
    if (options.tls) {
        server = std::make_unique<httplib::SSLServer>(options.tls->certificate.c_str(),
                                                      options.tls->privateKey.c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (!server->is_valid()) {
        throw std::runtime_error("cannot use the certificate " + options.tls->certificate.string() +
                                 " with the key " + options.tls->privateKey.string());
    }
    server->set_socket_options([&listening](socket_t socket) {
        listenerOptions(socket);
        listening = socket;
    });
    return server;
}

int bind(httplib::Server& server, int port) {
    if (port < 0 || port > 65535) throw std::runtime_error("no such port: " + std::to_string(port));
    if (port == 0) return server.bind_to_any_port(SandboxAddresses::kHost);
    return server.bind_to_port(SandboxAddresses::kHost, port) ? port : -1;
}

}  // namespace

SandboxServer::SandboxServer(const SandboxOptions& options) {
    const auto resources = orDefault(options.resourcesDir, TRAKKO_RESOURCES_DIR);
    ClientRegistry clients = ClientRegistry::fromFile(resources / "oauth-clients.json");
    std::optional<SeedData> seed;
    if (options.seedFile) seed = loadSeedFile(*options.seedFile);

    socket_t listening = INVALID_SOCKET;
    http_ = makeServer(options, listening);
    const int port = bind(*http_, options.port);
    http_->set_socket_options(listenerOptions);  // drops the reference to `listening`
    if (port > 0 && listening != INVALID_SOCKET) ::listen(listening, kListenBacklog);
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + std::string(SandboxAddresses::kHost) + ":" +
                                 std::to_string(options.port));
    }
    context_ = std::make_unique<SandboxContext>(
        SandboxAddresses(options.tls.has_value(), port), std::move(clients), options.testCredential,
        orDefault(options.siteDir, TRAKKO_SANDBOX_SITE_DIR), std::move(seed));
    pipeline_ = std::make_unique<RequestPipeline>(*context_);
    router_ = std::make_unique<Router>(*http_, *pipeline_);
    configure();
    addRoutes();

    listener_ = std::thread([this] {
        http_->listen_after_bind();
        listenerEnded_ = true;
    });
    while (!http_->is_running() && !listenerEnded_) std::this_thread::yield();
    if (!http_->is_running()) {
        listener_.join();
        throw std::runtime_error("the server on port " + std::to_string(port) + " did not start");
    }
}

SandboxServer::~SandboxServer() {
    context_->stopping.raise();
    http_->stop();
    if (listener_.joinable()) listener_.join();
}

void SandboxServer::configure() {
    http_->new_task_queue = [] { return new GrowingThreadPool(kMostWorkerThreads); };
    http_->set_keep_alive_timeout(1);
    http_->set_keep_alive_max_count(kRequestsPerConnection);
    http_->set_read_timeout(kReadTimeoutSeconds);
    http_->set_payload_max_length(kLargestBody);
    http_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            replyError(res, 500, "internal_error", "internal_error",
                       "The sandbox failed on this request.");
        });
}

void SandboxServer::addRoutes() {
    Router& router = *router_;
    SandboxContext& context = *context_;
    addControlService(router, context);
    addControlDataService(router, context);
    addPushNotifierControl(router, context);
    addControlFallback(router);
    addIdentityApi(router, context);
    addLoginPages(router, context);
    addRegistrationPages(router, context);
    addSessionPages(router, context);
    addPushRegistrationService(router, context);
    addShareService(router, context);
    addGeofenceService(router, context);
    addPickupPointService(router, context);
    addReverseGeocodingService(router, context);
    addMapTileService(router);
    addFeedbackService(router, context);
    addRemoteLogService(router, context);
    addSitePages(router, context);
}

}  // namespace sandbox
