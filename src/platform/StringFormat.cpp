#include "platform/StringFormat.h"

#include <cstdio>
#include <vector>

namespace platform {
namespace {

struct Overloaded {
    std::string operator()(const std::optional<std::string>& text) const {
        return text ? *text : "(null)";
    }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(std::uint64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", number);
        return buffer;
    }
};

std::string formatDouble(double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", number);
    return buffer;
}

}  // namespace

std::string FormatArg::asObjectText() const { return std::visit(Overloaded{}, value_); }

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

std::string stringWithFormat(std::string_view format, std::initializer_list<FormatArg> args) {
    std::vector<const FormatArg*> list;
    for (const auto& arg : args) list.push_back(&arg);
    std::size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < list.size() ? list[next++] : nullptr; };

    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && format[j] == 'l') ++j;
        if (j == format.size()) {
            out.append(format.substr(i));
            break;
        }
        const char directive = format[j];
        const FormatArg* arg = nullptr;
        switch (directive) {
            case '%':
                out += '%';
                break;
            case '@':
            case 's':
                arg = take();
                out += arg ? arg->asObjectText() : "(null)";
                break;
            case 'd':
            case 'i':
                arg = take();
                out += arg ? std::to_string(arg->asSigned()) : "(null)";
                break;
            case 'u':
                arg = take();
                out += arg ? std::to_string(arg->asUnsigned()) : "(null)";
                break;
            case 'f':
                arg = take();
                out += arg ? formatDouble(arg->asDouble()) : "(null)";
                break;
            case 'p': {
                arg = take();
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "0x%llx",
                              static_cast<unsigned long long>(arg ? arg->asUnsigned() : 0));
                out += buffer;
                break;
            }
            default:
                out.append(format.substr(i, j - i + 1));
                break;
        }
        i = j;
    }
    return out;
}

}  // namespace platform
