/*
 * Turns the asynchronous evaluateJavaScript into a call that waits. The completion leaves its
 * outcome in a shared record, while the caller runs the main queue until that record is marked
 * finished or the time limit passes.
 */
#include "web/WebViewScriptEvaluation.h"

#include <memory>

#include "platform/Environment.h"
#include "services/DebugLog.h"
#include "web/JsonObjectText.h"

namespace {

struct Evaluation {
    bool finished = false;
    std::optional<std::string> result;
};

}  // namespace

std::optional<std::string> stringByEvaluatingJavaScriptFromString(platform::WebView& webView, const std::string& script,
                                                                  double timeLimit) {
    // Shared with the completion, which may still come after a time-out.
    auto evaluation = std::make_shared<Evaluation>();
    webView.evaluateJavaScript(script, [evaluation](nlohmann::json result, std::optional<platform::Error> error) {
        if (error) {
            RVN_DLOG("evaluateJavaScript error : %@", error->description);
        } else if (!result.is_null()) {
            evaluation->result = jsonObjectText(result);
        }
        // Set in every outcome and after the result: an error or a null value leaves the result
        // empty but must still end the wait.
        evaluation->finished = true;
    });
    const bool answered = platform::Environment::current().mainQueue().runUntil(
        [&evaluation] { return evaluation->finished; }, timeLimit);
    if (!answered) {
        RVN_DLOG("evaluateJavaScript gave no answer within %f s: %@", timeLimit, script);
        return std::nullopt;
    }
    return evaluation->result;
}
