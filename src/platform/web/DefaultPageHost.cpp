/*
 * Answers scripts without running them: one exact expression gives the user agent, any other gives
 * null, and the callback is called before evaluate returns.
 */
#include "platform/web/DefaultPageHost.h"

#include <string_view>

#include "platform/web/WebView.h"

namespace platform {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool DefaultPageHost::readsUserAgent(const std::string& script) {
    std::string_view text = trimmed(script);
    // Trims again after dropping one semicolon, so "navigator.userAgent ;" matches, while a second
    // semicolon does not.
    if (text.ends_with(';')) text = trimmed(text.substr(0, text.size() - 1));
    return text == "navigator.userAgent";
}

void DefaultPageHost::evaluate(WebView& webView, const std::string& script, ScriptResult done) {
    if (readsUserAgent(script)) {
        done(webView.userAgent(), std::nullopt);
    } else {
        done(nullptr, std::nullopt);
    }
}

}  // namespace platform
