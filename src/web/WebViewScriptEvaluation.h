#pragma once

#include <optional>
#include <string>

#include "platform/web/WebView.h"

// How long a synchronous evaluation waits for the page before giving up.
inline constexpr double scriptEvaluationTimeLimit = 10;

// Evaluates the script in the web view and waits for its result, running the main queue
// meanwhile (so timers, delegate calls and bridge messages go on). The result as text, or
// none when the script failed, gave no value, or the page did not answer within the time
// limit (both logged).
std::optional<std::string> stringByEvaluatingJavaScriptFromString(platform::WebView& webView, const std::string& script,
                                                                  double timeLimit = scriptEvaluationTimeLimit);
