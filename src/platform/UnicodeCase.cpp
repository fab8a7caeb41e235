/*
 * Folds and upper-cases text through GLib, falling back to ASCII rules when the bytes are not
 * valid UTF-8. Both functions return new strings and leave their input alone.
 */
#include "platform/UnicodeCase.h"

#include <memory>

#include <glib.h>

#include "platform/AsciiCase.h"

namespace platform {
namespace {

struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};

// Given a length, GLib also rejects NUL bytes, so text holding one takes the ASCII path and the C
// string from folding is not cut short.
bool isUtf8(std::string_view text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace

std::string unicodeCaseFolded(std::string_view text) {
    if (!isUtf8(text)) return asciiLowercase(text);
    std::unique_ptr<gchar, GFree> folded(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())));
    return folded ? std::string(folded.get()) : std::string();
}

std::string upperCasedFirstCharacter(std::string_view text) {
    if (text.empty()) return {};
    const gunichar first = g_utf8_get_char_validated(text.data(), static_cast<gssize>(text.size()));
    // GLib returns these two values for an invalid and an incomplete sequence.
    if (first == static_cast<gunichar>(-1) || first == static_cast<gunichar>(-2)) {
        const char byte = text[0];
        return std::string(1, byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte);
    }
    gchar buffer[8] = {};
    const gint length = g_unichar_to_utf8(g_unichar_toupper(first), buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace platform
