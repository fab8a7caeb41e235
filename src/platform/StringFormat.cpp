/*
 * Expands "%" directives into a growing output string. appendWithFormat() copies plain text, cuts
 * out each directive and pairs it with the next argument if it takes one; appendDirective() then
 * chooses by the last letter how the argument is read and printed. Arguments convert themselves to
 * the kind the directive asks for, so a mismatch such as text under "%d" prints a number instead
 * of failing.
 */
#include "platform/StringFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform {
namespace {

constexpr std::string_view nullText = "(null)";

template <class Number>
void appendNumber(std::string& out, Number number) {
    // A 64-bit integer needs at most 20 characters, sign included; to_chars adds no terminator,
    // hence the append by end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
}

void appendPrinted(std::string& out, const char* format, auto value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    // snprintf returns the length the full text would have, so it is capped at the 63 characters
    // that fit; "%f" of 1e100 is cut there.
    if (length > 0) out.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

struct ObjectText {
    std::string& out;
    void operator()(std::monostate) const { out += nullText; }
    void operator()(std::string_view text) const { out += text; }
    void operator()(std::int64_t number) const { appendNumber(out, number); }
    void operator()(std::uint64_t number) const { appendNumber(out, number); }
    void operator()(double number) const { appendPrinted(out, "%g", number); }
};

// Fills one directive (the text from '%' through the directive letter) with the next argument.
void appendDirective(std::string& out, std::string_view directive, const FormatArg* arg) {
    // Cases that break share the "(null)" for a missing argument below the switch; those that
    // return do not, so a missing "%p" prints as 0x0.
    switch (directive.back()) {
        case '%':
            out += '%';
            return;
        case '@':
        case 's':
            if (arg) arg->appendObjectText(out);
            break;
        case 'd':
        case 'i':
            if (arg) appendNumber(out, arg->asSigned());
            break;
        case 'u':
            if (arg) appendNumber(out, arg->asUnsigned());
            break;
        case 'f':
            if (arg) appendPrinted(out, "%f", arg->asDouble());
            break;
        case 'p':
            appendPrinted(out, "0x%llx", static_cast<unsigned long long>(arg ? arg->asUnsigned() : 0));
            return;
        default:
            out += directive;
            return;
    }
    if (!arg) out += nullText;
}

bool takesArgument(char directive) {
    return std::string_view("@sdiufp").find(directive) != std::string_view::npos;
}

}  // namespace

void FormatArg::appendObjectText(std::string& out) const { std::visit(ObjectText{out}, value_); }

// Text and absent values give 0, and an unsigned value above the int64 range wraps to a negative
// one. asUnsigned() goes through here and wraps back, so large unsigned values survive.
std::int64_t FormatArg::asSigned() const {
    if (auto* s = std::get_if<std::int64_t>(&value_)) return *s;
    if (auto* u = std::get_if<std::uint64_t>(&value_)) return static_cast<std::int64_t>(*u);
    if (auto* d = std::get_if<double>(&value_)) return static_cast<std::int64_t>(*d);
    return 0;
}

std::uint64_t FormatArg::asUnsigned() const { return static_cast<std::uint64_t>(asSigned()); }

double FormatArg::asDouble() const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    return static_cast<double>(asSigned());
}

void appendWithFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
    const FormatArg* next = args.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const auto percent = format.find('%', at);
        out.append(format.substr(at, percent == std::string_view::npos ? std::string_view::npos : percent - at));
        // A lone "%" at the end of the format is kept as text.
        if (percent == std::string_view::npos || percent + 1 == format.size()) {
            if (percent != std::string_view::npos) out += '%';
            return;
        }
        // Length letters are skipped because integers are already held in 64 bits: in "%lld" the
        // directive letter is the "d".
        auto letter = format.find_first_not_of('l', percent + 1);
        if (letter == std::string_view::npos) {
            out.append(format.substr(percent));
            return;
        }
        // "%%" and unknown directives use up no argument, so later ones stay aligned. "%5d" is
        // unknown at the "5": "%5" is copied and "d" follows as plain text.
        const FormatArg* arg = nullptr;
        if (takesArgument(format[letter]) && next != args.end()) arg = next++;
        appendDirective(out, format.substr(percent, letter - percent + 1), arg);
        at = letter + 1;
    }
}

std::string stringWithFormat(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    appendWithFormat(out, format, args);
    return out;
}

}  // namespace platform
