/*
 * Runs HTTP jobs on one background thread around a libcurl multi handle. Callers only place jobs
 * and cancellations in inbox_ under mutex_ and wake the loop; run empties it, starts and cancels
 * transfers, lets libcurl work and collects what has finished. A finished transfer is sent again
 * for a login challenge or redirect, or its answer is delivered through the MainQueue. inFlight_
 * is used by the worker thread alone and needs no lock.
 */
#include "platform/net/CurlWorker.h"

#include "platform/net/CookieStore.h"
#include "platform/net/RedirectRule.h"

namespace platform {
namespace {

// The longest single wait; a wakeup from submit, cancel or stop ends it early.
constexpr int pollMillis = 1000;

void initialiseCurlOnce() {
    // libcurl's global setup must come before its other calls, and call_once makes workers created
    // at the same time wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpAnswer failed(long code, const Url& url, std::string detail = {}) {
    return HttpAnswer{std::nullopt, Error::url(code, url.string(), std::move(detail))};
}

}  // namespace

CurlWorker::CurlWorker(MainQueue& queue, Settings settings) : queue_(queue), settings_(std::move(settings)) {
    initialiseCurlOnce();
    // The multi handle has to exist before the thread starts, because run uses it at once.
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    // The thread must have ended before the multi handle is freed. By then run has also taken
    // every transfer out of it.
    stop();
    curl_multi_cleanup(multi_);
}

void CurlWorker::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        // stopped_ is set under this lock together with the last emptying of the inbox, so a job
        // is either in that last batch or refused here, and none goes unanswered.
        if (!stopped_) {
            inbox_.jobs.push_back(std::move(job));
            curl_multi_wakeup(multi_);
            return;
        }
    }
    deliver(job, failed(URLErrorCode::cancelled, job.request.url));
}

void CurlWorker::cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    inbox_.cancels.push_back(id);
    curl_multi_wakeup(multi_);
}

void CurlWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call, such as the destructor's after an explicit stop, finds the thread
        // already joined and returns.
        if (!thread_.joinable()) return;
        inbox_.stopping = true;
        curl_multi_wakeup(multi_);
    }
    // The lock is released first because the worker needs it in takeInbox to see the request to
    // stop.
    thread_.join();
}

CurlWorker::Inbox CurlWorker::takeInbox() {
    std::lock_guard lock(mutex_);
    Inbox taken = std::move(inbox_);
    inbox_ = {};
    if (taken.stopping) stopped_ = true;
    return taken;
}

void CurlWorker::run() {
    for (;;) {
        Inbox inbox = takeInbox();
        if (inbox.stopping) {
            cancelEverything(std::move(inbox.jobs));
            return;
        }
        // Jobs start before cancellations are handled, so a cancel that arrives in the same batch
        // as its job finds it in inFlight_.
        for (auto& job : inbox.jobs) start(std::move(job));
        for (auto id : inbox.cancels) cancelInFlight(id);
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        // A wakeup sent before this call makes it return at once, so a job submitted since
        // takeInbox doesn't wait out the interval.
        curl_multi_poll(multi_, nullptr, 0, pollMillis, nullptr);
    }
}

void CurlWorker::start(Job job) {
    auto transfer = std::make_unique<CurlTransfer>(
        job.request, CurlTransfer::Limits{settings_.maxResponseBytes, job.timeoutSeconds, settings_.extraCaFile});
    // The transfer was given a copy of the request, so job is still whole here and can carry the
    // failure.
    if (!transfer->ready() || curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
        deliver(job, failed(URLErrorCode::unknown, job.request.url, "the transfer could not be set up"));
        return;
    }
    CURL* handle = transfer->handle();
    inFlight_.emplace(handle, InFlight{std::move(job), std::move(transfer)});
}

CURL* CurlWorker::handleOf(std::uint64_t id) const {
    for (const auto& [handle, flight] : inFlight_) {
        if (flight.job.id == id) return handle;
    }
    return nullptr;
}

void CurlWorker::cancelInFlight(std::uint64_t id) {
    CURL* handle = handleOf(id);
    // An id that isn't found belongs to a job already answered, and the request is ignored.
    if (handle == nullptr) return;
    auto found = inFlight_.find(handle);
    curl_multi_remove_handle(multi_, handle);
    deliver(found->second.job, failed(URLErrorCode::cancelled, found->second.transfer->request().url));
    inFlight_.erase(found);
}

void CurlWorker::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        // The result is passed by value because the message is no longer valid once finished
        // removes the handle.
        if (message->msg == CURLMSG_DONE) finished(message->easy_handle, message->data.result);
    }
}

void CurlWorker::finished(CURL* handle, CURLcode result) {
    auto found = inFlight_.find(handle);
    if (found == inFlight_.end()) return;
    // The handle must leave the multi handle before it is set up again or freed.
    curl_multi_remove_handle(multi_, handle);
    InFlight& flight = found->second;
    HttpAnswer answer = flight.transfer->answer(result);
    // Cookies are stored before a redirect is followed, so the next request can already carry
    // them.
    keepCookies(answer);
    // A true result means the flight was sent again or already answered and erased, so neither
    // flight nor found may be used after it.
    if (answerChallenge(flight, answer) || followRedirect(flight, answer)) return;
    deliver(flight.job, std::move(answer));
    inFlight_.erase(found);
}

bool CurlWorker::followRedirect(InFlight& flight, const HttpAnswer& answer) {
    if (!flight.job.followRedirects || answer.error || !answer.response) return false;
    auto next = RedirectRule::next(flight.transfer->request(), *answer.response);
    if (!next) return false;
    // The count includes the hop about to be made, so exactly maxRedirects hops are allowed and
    // the next one fails.
    if (++flight.redirects > RedirectRule::maxRedirects) {
        deliver(flight.job, failed(URLErrorCode::tooManyRedirects, next->url));
        inFlight_.erase(flight.transfer->handle());
        return true;
    }
    if (settings_.cookieStore != nullptr) {
        // The old header is removed even when nothing matches the new URL, so cookies chosen for
        // one host don't travel to another.
        next->headers.remove("Cookie");
        if (auto header = settings_.cookieStore->cookieHeaderFor(next->url)) next->headers.set("Cookie", *header);
    }
    if (flight.job.interception) flight.job.interception->redirected(*next);
    // Each hop starts with a fresh count of refused credentials.
    flight.refusedAnswers = 0;
    flight.answered = false;
    // If this fails, resend has already delivered the error and erased the flight, so the answer
    // is handled either way.
    resend(flight, std::move(*next));
    return true;
}

bool CurlWorker::answerChallenge(InFlight& flight, const HttpAnswer& answer) {
    if (!flight.job.interception || answer.error || !answer.response) return false;
    if (!RequestInterceptor::isBasicChallenge(*answer.response)) return false;
    const HttpRequest& challenged = flight.transfer->request();
    const auto authorization = flight.job.interception->answerFor(challenged);
    // Without a credential to offer, the challenge is passed on like any other answer.
    if (!authorization) return false;
    // The first challenge is not a refusal, as nothing had been offered: the count stays 0, and
    // becomes 1 when a challenge follows an answer.
    if (flight.answered) ++flight.refusedAnswers;
    if (RequestInterceptor::stepAfter(flight.refusedAnswers) == RequestInterceptor::ChallengeStep::cancel) {
        deliver(flight.job, failed(URLErrorCode::userCancelledAuthentication, challenged.url,
                                   "the test environment refused its credential"));
        inFlight_.erase(flight.transfer->handle());
        return true;
    }
    // A copy is needed because challenged refers to the request that restart replaces.
    HttpRequest next = challenged;
    next.headers.set("Authorization", *authorization);
    flight.answered = true;
    resend(flight, std::move(next));
    return true;
}

bool CurlWorker::resend(InFlight& flight, HttpRequest next) {
    // The handle stays the same through a restart, so the flight's key in inFlight_ remains right.
    flight.transfer->restart(std::move(next));
    if (flight.transfer->ready() && curl_multi_add_handle(multi_, flight.transfer->handle()) == CURLM_OK) return true;
    deliver(flight.job, failed(URLErrorCode::unknown, flight.transfer->request().url, "the transfer could not be set up"));
    inFlight_.erase(flight.transfer->handle());
    return false;
}

void CurlWorker::keepCookies(const HttpAnswer& answer) {
    if (settings_.cookieStore == nullptr || !answer.response) return;
    const auto values = answer.response->headers.values("Set-Cookie");
    // The URL is that of the request just answered, so each hop's cookies are tied to the host
    // that sent them.
    if (!values.empty()) settings_.cookieStore->storeSetCookie(values, answer.response->url);
}

void CurlWorker::deliver(Job& job, HttpAnswer answer) {
    // job.deliver is called on the current thread, and only the task it returns is posted. The
    // token moves into that task, so a job can be delivered only once.
    MainQueue::Task call = job.deliver(std::move(answer));
    queue_.post([token = std::move(job.token), call = std::move(call)] { call(); });
}

void CurlWorker::cancelEverything(std::vector<Job> waiting) {
    for (auto& [handle, flight] : inFlight_) {
        curl_multi_remove_handle(multi_, handle);
        deliver(flight.job, failed(URLErrorCode::cancelled, flight.transfer->request().url));
    }
    // Erasing inside the loop would break the iteration, so the flights are dropped together once
    // all their handles have been removed.
    inFlight_.clear();
    for (auto& job : waiting) deliver(job, failed(URLErrorCode::cancelled, job.request.url));
}

}  // namespace platform
