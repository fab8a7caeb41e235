/*
 * Takes the text before the first colon as the scheme and gives up at the first character a scheme
 * may not hold.
 */
#include "platform/web/URLRequest.h"
#include "platform/AsciiCharacter.h"

#include <cctype>

namespace platform {

std::string URLRequest::scheme() const {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // Digits and "+-." may not come first: "h2:x" gives "h2", "2h:x" gives "".
        const bool allowed = platform::isAsciiAlpha(c) || (i > 0 && (platform::isAsciiDigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return {};
        scheme += static_cast<char>(platform::asciiToLower(c));
    }
    return scheme;
}

}  // namespace platform
