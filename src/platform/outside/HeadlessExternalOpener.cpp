/*
 * Decides whether an address can be opened by its scheme alone and, if so, appends it to a list
 * instead of launching anything. openURL() relies on canOpenURL(), so a refused address is never
 * recorded.
 */
#include "platform/outside/HeadlessExternalOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCharacter.h"
#include "platform/AsciiCase.h"

namespace platform {

namespace {

// The scheme of an absolute address, lower-cased; empty when there is none.
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    // The first character must be a letter: "a1:x" yields "a1", while "1a:x" and ":x" yield
    // nothing.
    bool valid = platform::isAsciiAlpha(scheme[0]) &&
                 std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                     return platform::isAsciiAlnum(c) || c == '+' || c == '-' || c == '.';
                 });
    if (!valid) return {};
    return asciiLowercase(scheme);
}

}  // namespace

bool HeadlessExternalOpener::canOpenURL(const std::string& url) const {
    std::string scheme = schemeOf(url);
    return !scheme.empty() && std::find(unhandled_.begin(), unhandled_.end(), scheme) == unhandled_.end();
}

bool HeadlessExternalOpener::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace platform
