/*
 * Reads string tables with a hand-written, single-pass parser. load() fetches the bytes and hands
 * them to parse(), which runs a Parser over them; run() reads key, "=", value and ";" in turn,
 * skipping blanks and comments between them. The helpers share one position and line counter, and
 * report trouble through fail(), whose message makes run() drop all entries and return the error
 * alone.
 */
#include "platform/StringsFile.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/AsciiCharacter.h"
#include "platform/AtomicFile.h"

namespace platform {
namespace {

// Writes a code point as one to four UTF-8 bytes, the lead byte carrying the high bits and each
// later byte six more: 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// "/" is not among these, so a comment may directly follow a bare word.
bool isBareWordChar(char c) {
    return platform::isAsciiAlnum(c) || c == '_' || c == '.' || c == '$' ||
           c == ':' || c == '-';
}

// Works on a view, so the text must outlive the parser. An instance serves one run(), since
// position and error are not reset.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    // The loop ends at the end of the text or at the first failure; error_ tells the two apart, as
    // the steps that stop it record a message first.
    StringsFile::Result run() {
        StringsFile::Result result;
        while (skipBlank() && !atEnd()) {
            auto key = token();
            if (!key || !skipBlank() || !expect('=') || !skipBlank()) break;
            auto value = token();
            if (!value || !skipBlank() || !expect(';')) break;
            result.entries[*key] = std::move(*value);
        }
        if (!error_.empty()) return {{}, "line " + std::to_string(errorLine_) + ": " + error_};
        return result;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, which a real NUL in the text also gives; callers for whom the
    // difference matters test atEnd() as well.
    char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    // Must not be called at the end of the text, as it reads the current character to count lines.
    void advance() {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }

    // Keeps the first message and its line, so a later failure cannot hide the cause. The constant
    // false lets callers return the call directly.
    bool fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            errorLine_ = line_;
        }
        return false;
    }

    // Skips white space and comments; false on an unterminated comment.
    bool skipBlank() {
        while (!atEnd()) {
            if (platform::isAsciiSpace(peek())) {
                advance();
            } else if (peek() == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') advance();
            } else if (peek() == '/' && peek(1) == '*') {
                std::size_t startLine = line_;
                pos_ += 2;
                while (!atEnd() && !(peek() == '*' && peek(1) == '/')) advance();
                if (atEnd()) {
                    // The line counter has run to the end of the text by now; it is put back so
                    // that the error names the line where the comment began.
                    line_ = startLine;
                    return fail("unterminated comment");
                }
                pos_ += 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool expect(char wanted) {
        if (peek() != wanted || atEnd()) {
            return fail(std::string("expected \"") + wanted + "\"" +
                        (atEnd() ? " at the end of the text" : ""));
        }
        advance();
        return true;
    }

    // A quoted string may be empty, but an empty bare word means that no string stands here and is
    // an error.
    std::optional<std::string> token() {
        if (peek() == '"' && !atEnd()) return quoted();
        std::string word;
        while (!atEnd() && isBareWordChar(peek())) {
            word.push_back(peek());
            advance();
        }
        if (word.empty()) {
            fail(atEnd() ? "expected a string at the end of the text" : "expected a string");
            return std::nullopt;
        }
        return word;
    }

    // Line breaks inside the quotes are kept as part of the string. An unterminated one is
    // reported at its opening line.
    std::optional<std::string> quoted() {
        std::size_t startLine = line_;
        advance();
        std::string out;
        while (!atEnd() && peek() != '"') {
            if (peek() != '\\') {
                out.push_back(peek());
                advance();
            } else if (!escape(out)) {
                return std::nullopt;
            }
        }
        if (atEnd()) {
            line_ = startLine;
            fail("unterminated string");
            return std::nullopt;
        }
        advance();
        return out;
    }

    // Entered with the position on the backslash and left just after the whole escape, so quoted()
    // can carry on with the next character.
    bool escape(std::string& out) {
        advance();
        if (atEnd()) return fail("unterminated string");
        char c = peek();
        advance();
        switch (c) {
            case '"': out.push_back('"'); return true;
            case '\'': out.push_back('\''); return true;
            case '\\': out.push_back('\\'); return true;
            case 'n': out.push_back('\n'); return true;
            case 't': out.push_back('\t'); return true;
            case 'r': out.push_back('\r'); return true;
            case '0': out.push_back('\0'); return true;
            case 'u':
            case 'U': return unicode(out);
            default: return fail(std::string("unknown escape \\") + c);
        }
    }

    // Each digit shifts the value by four bits: "00e9" goes 0, 0, 14, then 14 * 16 + 9 = 233.
    // Fewer than four digits is an error.
    std::optional<std::uint32_t> hex4() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = peek();
            if (atEnd() || !platform::isAsciiHexDigit(c)) {
                fail("\\u needs four hex digits");
                return std::nullopt;
            }
            value = value * 16 + static_cast<std::uint32_t>(platform::isAsciiDigit(c)
                                                                ? c - '0'
                                                                : platform::asciiToLower(c) - 'a' + 10);
            advance();
        }
        return value;
    }

    // A high surrogate must be followed at once by a second escape holding a low one, and the two
    // join into one code point: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
    // half on its own is refused, since UTF-8 has no valid form for it.
    bool unicode(std::string& out) {
        auto code = hex4();
        if (!code) return false;
        if (*code >= 0xDC00 && *code <= 0xDFFF) return fail("unpaired surrogate in \\u escape");
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (peek() != '\\' || (peek(1) != 'u' && peek(1) != 'U')) {
                return fail("unpaired surrogate in \\u escape");
            }
            advance();
            advance();
            auto low = hex4();
            if (!low) return false;
            if (*low < 0xDC00 || *low > 0xDFFF) return fail("unpaired surrogate in \\u escape");
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, *code);
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::string error_;
    std::size_t errorLine_ = 0;
};

}  // namespace

StringsFile::Result StringsFile::parse(std::string_view text) { return Parser(text).run(); }

StringsFile::Result StringsFile::load(const std::filesystem::path& path) {
    AtomicFile::Contents contents = AtomicFile(path, 0).read();
    if (contents.state != AtomicFile::Contents::State::read) {
        return {{}, contents.state == AtomicFile::Contents::State::missing ? path.string() + " does not exist"
                                                                            : contents.error};
    }
    Result result = parse(contents.bytes);
    if (!result.ok()) result.error = path.string() + ": " + result.error;
    return result;
}

}  // namespace platform
