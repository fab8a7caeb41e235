/*
 * Carries out a fault on one request: first the delay, then a switch on the kind. A true result
 * means the response is settled, and false sends the request on to its normal handling. The wait
 * goes through the stop flag, so a long delay ends early when the sandbox stops.
 */
#include "core/FaultResponse.h"

#include <algorithm>
#include <memory>

#include "core/ConnectionDropper.h"
#include "http/Reply.h"

namespace sandbox {
namespace {

// {"padding":"xxx...x"}, exactly `bytes` long (at least the braces and the name).
void answerOversized(std::size_t bytes, httplib::Response& res) {
    static constexpr std::string_view kHead = "{\"padding\":\"";
    static constexpr std::string_view kTail = "\"}";
    // The head is 12 bytes and the tail 2, so a request for fewer than 14 bytes still gives 14 and
    // valid JSON.
    const std::size_t total = std::max(bytes, kHead.size() + kTail.size());
    res.status = 200;
    res.set_content_provider(
        total, "application/json",
        [total](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t n = std::min<std::size_t>(length, 64 * 1024);
            std::string chunk(n, 'x');
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t at = offset + i;
                if (at < kHead.size()) {
                    chunk[i] = kHead[at];
                } else if (at >= total - kTail.size()) {
                    // With a total of 20, the tail starts at 18: bytes 12 to 17 stay "x", 18 is
                    // the quote and 19 the brace.
                    chunk[i] = kTail[at - (total - kTail.size())];
                }
            }
            return sink.write(chunk.data(), n);
        });
}

}  // namespace

bool answerWithFault(const Fault& fault, const httplib::Request& req, httplib::Response& res,
                     StopFlag& stopping) {
    if (fault.delaySeconds > 0 &&
        !stopping.waitFor(std::chrono::duration<double>(fault.delaySeconds))) {
        // A wait cut short answers 503 whatever the kind, so a pure delay doesn't go on to its
        // handler during the stop.
        replyError(res, 503, "stopping", "sandbox_stopping", "The sandbox is stopping.");
        return true;
    }
    switch (fault.kind) {
        case Fault::Kind::Delay:
            return false;
        case Fault::Kind::Status:
            replyError(res, fault.status, "injected_fault", "injected_fault",
                       "An injected fault answered this request.");
            return true;
        case Fault::Kind::Drop:
            dropConnection(req);
            // Set whether or not the connection was found, so the request counts as answered and
            // isn't handled normally.
            res.status = 500;
            return true;
        case Fault::Kind::MalformedBody:
            res.status = 200;
            // Ends inside a string, with the array and the object still open, so a parser fails at
            // the end of the input.
            res.set_content("{\"pickupPoint\": [{\"id\": 1, \"name\": \"Trunc", "application/json");
            return true;
        case Fault::Kind::OversizedBody:
            answerOversized(fault.oversizedBytes, res);
            return true;
    }
    return false;
}

}  // namespace sandbox
