// Time for the OAuth client to answer N callers queued behind one expired token: one refresh
// against a loopback token endpoint, then every waiting caller from the refreshed token. The
// second form writes the debug log to its file as the application does; the first logs nowhere.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Environment.h"
#include "platform/Reachability.h"
#include "services/DebugLog.h"
#include "support/LoopbackServer.h"
#include "BuildPaths.h"

namespace {

// Times a burst of token requests made while the stored token is out of date. Each iteration sets
// up an environment, a stored token and a client with the clock paused, then times issuing the
// calls and running the main queue until they are answered. The loopback endpoint and the
// reachability object are shared by all iterations, while the client and environment are rebuilt.
// The benchmark argument sets the number of callers and the flag chooses whether the log goes to a
// file.
constexpr const char* tokenAnswer =
    R"({"access_token":"fresh","refresh_token":"next","token_type":"Bearer","expires_in":3600})";

void callersBehindOneExpiredToken(benchmark::State& state, bool fileLog) {
    const auto callers = static_cast<int>(state.range(0));
    testing_support::LoopbackServer endpoint;
    endpoint.post("/id/api/oauth/accesstoken", testing_support::LoopbackServer::text(200, tokenAnswer, "application/json"));
    endpoint.start();
    platform::Reachability reachability;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Environment::Options options;
        options.resourcesDir = TRAKKO_RESOURCES_DIR;
        auto environment = std::make_unique<platform::Environment>(std::move(options));
        // Needs the environment first, because the log goes into its data directory.
        if (fileLog) DebugLog::shared().startFileLogging(environment->dataDirectory() / "Logs");
        // Stored anew in each iteration before the client is made, so a round starts from the old
        // token and not from the outcome of an earlier refresh.
        RVNOAuthTokenStore::setOauthToken(
            RVNOAuthToken::oAuthTokenWithAccessToken("old", std::nullopt, "refresh", "Bearer", -1));
        auto client = std::make_unique<RVNOAuthClient>(environment->mainQueue(), reachability,
                                                       RVNOAuthClient::Options{endpoint.url("/id"), ""});
        int answered = 0;
        state.ResumeTiming();

        for (int caller = 0; caller < callers; ++caller) {
            // Only the success callback counts, so a caller that is not given a token leaves
            // answered below callers.
            client->validateTokensWithSuccess([&answered](const std::string&) { ++answered; }, nullptr);
        }
        // Ends as soon as the last caller is counted; the limit of 60 keeps a missing answer from
        // blocking the benchmark forever.
        environment->mainQueue().runUntil([&answered, callers] { return answered == callers; }, 60);

        state.PauseTiming();
        if (answered != callers) state.SkipWithError("not every caller was answered");
        // The client was given the environment's main queue, so it goes first. Both are torn down
        // with the clock paused.
        client.reset();
        environment.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(callers);
    state.SetItemsProcessed(state.iterations() * callers);
}

}  // namespace

// Real time is reported because the callers wait on an HTTP exchange, and CPU time would leave
// that waiting out.
BENCHMARK_CAPTURE(callersBehindOneExpiredToken, logNowhere, false)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(callersBehindOneExpiredToken, logToFile, true)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
