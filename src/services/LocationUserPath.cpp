#include "services/LocationUserPath.h"

#include "platform/net/Url.h"

namespace {

constexpr std::string_view jsonExtension = ".json";

// The path without the extension of its last segment (a leading dot is no extension).
std::string_view withoutExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t segment = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= segment) return path;
    return path.substr(0, dot);
}

}  // namespace

std::string locationUserPath(std::string_view path, std::string_view locationUserKey) {
    std::string result(withoutExtension(path));
    result += '/';
    result += platform::Url::encodePathSegment(locationUserKey);
    result += jsonExtension;
    return result;
}
