#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/MainQueue.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/HttpAnswer.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/RequestInterceptor.h"

namespace platform {

class CookieStore;

// One thread driving a libcurl multi handle (connections are reused between requests).
// Requests come in through a locked queue; every answer leaves through MainQueue::post.
class CurlWorker {
public:
    // Turns an answer into the call that runs on the main queue; called on the worker.
    using Delivery = std::function<MainQueue::Task(HttpAnswer answer)>;

    struct Settings {
        std::size_t maxResponseBytes = 0;
        std::string extraCaFile;
        CookieStore* cookieStore = nullptr;  // takes the Set-Cookie fields of every answer
    };

    struct Job {
        std::uint64_t id = 0;
        HttpRequest request;
        double timeoutSeconds = 60;
        bool followRedirects = true;
        Delivery deliver;
        MainQueue::WorkToken token;  // held until the delivered call has run
        std::optional<RequestInterceptor::Load> interception;  // when an interceptor took it
    };

    CurlWorker(MainQueue& queue, Settings settings);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void submit(Job job);
    // The request's failure becomes "cancelled" unless its answer is already on its way.
    void cancel(std::uint64_t id);
    // Cancels everything outstanding and ends the thread; later submits are cancelled at once.
    void stop();

private:
    struct InFlight {
        Job job;
        std::unique_ptr<CurlTransfer> transfer;
        int redirects = 0;
        int refusedAnswers = 0;  // challenge answers that got another challenge
        bool answered = false;
    };
    struct Inbox {
        std::vector<Job> jobs;
        std::vector<std::uint64_t> cancels;
        bool stopping = false;
    };

    void run();
    Inbox takeInbox();
    void start(Job job);
    void cancelInFlight(std::uint64_t id);
    void collectFinished();
    void finished(CURL* handle, CURLcode result);
    bool followRedirect(InFlight& flight, const HttpAnswer& answer);
    // Answers a basic-authentication challenge for an intercepted load (true when handled).
    bool answerChallenge(InFlight& flight, const HttpAnswer& answer);
    // Sends the flight's next request on its handle (false, delivered, when it cannot).
    bool resend(InFlight& flight, HttpRequest next);
    void keepCookies(const HttpAnswer& answer);
    void deliver(Job& job, HttpAnswer answer);
    void cancelEverything(std::vector<Job> waiting);
    CURL* handleOf(std::uint64_t id) const;

    MainQueue& queue_;
    Settings settings_;
    CURLM* multi_ = nullptr;
    std::map<CURL*, InFlight> inFlight_;

    std::mutex mutex_;
    Inbox inbox_;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace platform
