// Time for the OAuth client to answer N callers queued behind one expired token: one refresh
// against a loopback token endpoint, then every waiting caller from the refreshed token.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthToken.h"
#include "platform/Environment.h"
#include "platform/Reachability.h"

namespace {

// Answers every HTTP request on 127.0.0.1 with the same token JSON, one connection at a time.
class TokenEndpoint {
public:
    TokenEndpoint() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("bench_oauth_queue: cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TokenEndpoint() {
        stopping_ = true;
        thread_.join();
        close(listener_);
    }

    std::string baseAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/id"; }

private:
    void serve() {
        while (!stopping_) {
            pollfd ready{listener_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            readRequest(connection);
            const std::string body =
                R"({"access_token":"fresh","refresh_token":"next","token_type":"Bearer","expires_in":3600})";
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            (void)!write(connection, answer.data(), answer.size());
            close(connection);
        }
    }

    // Reads the head and a body of the announced length.
    static void readRequest(int connection) {
        std::string received;
        char buffer[4096];
        for (;;) {
            const auto headEnd = received.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const auto field = received.find("Content-Length: ");
                const std::size_t bodyLength =
                    field == std::string::npos || field > headEnd ? 0 : std::stoul(received.substr(field + 16));
                if (received.size() >= headEnd + 4 + bodyLength) return;
            }
            const auto got = read(connection, buffer, sizeof buffer);
            if (got <= 0) return;
            received.append(buffer, static_cast<std::size_t>(got));
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

void callersBehindOneExpiredToken(benchmark::State& state) {
    const auto callers = static_cast<int>(state.range(0));
    TokenEndpoint endpoint;
    platform::Reachability reachability;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Environment::Options options;
        options.resourcesDir = TRAKKO_RESOURCES_DIR;
        auto environment = std::make_unique<platform::Environment>(std::move(options));
        SettingsStore::setOauthToken(
            RVNOAuthToken::oAuthTokenWithAccessToken("old", std::nullopt, "refresh", "Bearer", -1));
        auto client = std::make_unique<RVNOAuthClient>(environment->mainQueue(), reachability,
                                                       RVNOAuthClient::Options{endpoint.baseAddress(), ""});
        int answered = 0;
        state.ResumeTiming();

        for (int caller = 0; caller < callers; ++caller) {
            client->validateTokensWithSuccess([&answered](const std::string&) { ++answered; }, nullptr);
        }
        environment->mainQueue().runUntil([&answered, callers] { return answered == callers; }, 60);

        state.PauseTiming();
        if (answered != callers) state.SkipWithError("not every caller was answered");
        client.reset();
        environment.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(callers);
    state.SetItemsProcessed(state.iterations() * callers);
}

}  // namespace

BENCHMARK(callersBehindOneExpiredToken)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
