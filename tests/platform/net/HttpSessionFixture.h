/*
 * Lets tests follow asynchronous requests from a single thread. A send helper creates an Outcome,
 * gives the session continuations that share it, and returns it at once; wait then runs the main
 * queue until one of them has marked it done. The session has to be made with makeSession before
 * anything is sent.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/MainQueue.h"
#include "platform/net/HttpSession.h"
#include "support/LoopbackServer.h"

namespace platform {

// What one request's continuation received, and on which thread.
struct Outcome {
    bool done = false;
    // Tells one completion from two, which done cannot show.
    int calls = 0;
    // First the task that send returned, then the one passed to the continuation. Null when the
    // request was refused before a task was made.
    HttpTaskPtr task;
    // Also empty while the request is still running, so it means success only after wait.
    std::optional<Error> error;
    std::string body;
    nlohmann::json json;
    std::thread::id thread;
};

// A main queue on a virtual clock, a loopback server, and sessions that talk to it.
class HttpSessionFixture : public ::testing::Test {
protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    // Members are destroyed in reverse order, so the session goes before the server and the queue,
    // and the queue before the clock it was built with.
    MainQueue queue{clock};
    testing_support::LoopbackServer server;
    std::unique_ptr<HttpSession> session;

    void SetUp() override { server.start(); }
    void TearDown() override {
        // Ending the session cancels what is still running. The queue then runs the continuations
        // this leaves behind, and the server stops last, when no session is connected to it.
        session.reset();
        queue.settle(10);
        server.stop();
    }

    HttpSession& makeSession(HttpSession::Options options = {}) {
        if (!options.baseAddress) options.baseAddress = server.url("/");
        // A second call builds the new session before the previous one is destroyed.
        session = std::make_unique<HttpSession>(queue, std::move(options));
        return *session;
    }

    std::shared_ptr<Outcome> send(HttpSession::Request request) {
        auto outcome = std::make_shared<Outcome>();
        // The continuations hold the outcome by shared pointer, so it outlives a test that ends
        // early. They run later from the queue, which means this assignment comes first and record
        // then overwrites the task.
        outcome->task = session->send(std::move(request), succeeded(outcome), failed(outcome));
        return outcome;
    }

    std::shared_ptr<Outcome> sendForJson(HttpSession::Request request) {
        auto outcome = std::make_shared<Outcome>();
        outcome->task = session->sendForJson(
            std::move(request),
            [outcome](const HttpTaskPtr& task, const nlohmann::json& value) {
                record(*outcome, task);
                outcome->json = value;
            },
            failed(outcome));
        return outcome;
    }

    // Runs the main queue until the continuation ran (bounded, so that a fault cannot hang).
    void wait(const std::shared_ptr<Outcome>& outcome) {
        ASSERT_TRUE(queue.runUntil([&] { return outcome->done; }, 20)) << "no continuation ran";
    }

    // Polls a condition that no main-queue task changes (what a server saw), bounded.
    static bool eventually(const std::function<bool()>& condition) {
        // 4000 rounds of 5 ms give a bound of at least 20 seconds. The condition is tested once
        // more after the last sleep.
        for (int i = 0; i < 4000; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }

    // Used by success and failure alike, so a request that reported both would end with calls at
    // 2.
    static void record(Outcome& outcome, const HttpTaskPtr& task) {
        outcome.done = true;
        ++outcome.calls;
        outcome.task = task;
        outcome.thread = std::this_thread::get_id();
    }

    static HttpSession::DataSuccess succeeded(const std::shared_ptr<Outcome>& outcome) {
        return [outcome](const HttpTaskPtr& task, const std::string& body) {
            record(*outcome, task);
            outcome->body = body;
        };
    }

    static HttpSession::Failure failed(const std::shared_ptr<Outcome>& outcome) {
        return [outcome](const HttpTaskPtr& task, const Error& error) {
            record(*outcome, task);
            outcome->error = error;
        };
    }
};

}  // namespace platform
