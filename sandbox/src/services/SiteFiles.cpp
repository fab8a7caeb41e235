/*
 * Maps URL paths and relative names to files below one root folder, reads them and names their
 * content type. A URL path is first split into segments that are each checked, then completed to a
 * file name; a relative name skips those checks. Both ways end in isInside, which compares the
 * real location with the canonical root set by the constructor.
 */
#include "services/SiteFiles.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace sandbox {
namespace {

// Refusing a leading dot covers ".", ".." and hidden names alike. A backslash separates folders on
// Windows, and a NUL would end the name early in system calls.
bool acceptableSegment(std::string_view segment) {
    return !segment.empty() && segment.front() != '.' && segment.front() != '_' &&
           segment.find('\\') == std::string_view::npos &&
           segment.find('\0') == std::string_view::npos;
}

// The segments of an absolute URL path; none when one of them is not acceptable. A trailing
// "/" is allowed and names a folder.
std::optional<std::vector<std::string>> segmentsOf(std::string_view path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    path.remove_prefix(1);
    std::vector<std::string> segments;
    // "/a/b/" gives "a" and "b", as the rest is empty after the last slash; "/a//b" meets an empty
    // segment and gives none; "/" gives an empty list, which stands for the root.
    while (!path.empty()) {
        const auto end = path.find('/');
        const std::string_view segment = path.substr(0, end);
        if (!acceptableSegment(segment)) return std::nullopt;
        segments.emplace_back(segment);
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return segments;
}

}  // namespace

// isInside compares canonical paths by their text, so the root has to be canonical too. If that
// fails, the path stays as given.
SiteFiles::SiteFiles(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(root_, error);
    if (!error) root_ = canonical;
}

bool SiteFiles::isInside(const std::filesystem::path& candidate) const {
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(candidate, error);
    // Links are resolved by now, so a link that leads out of the root is judged by its target.
    // Folders and missing files fail here as well.
    if (error || !std::filesystem::is_regular_file(canonical, error)) return false;
    const auto relative = canonical.lexically_relative(root_);
    // A path outside the root becomes relative with a leading "..", and one with no relation to
    // it, such as another drive, becomes empty.
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<std::filesystem::path> SiteFiles::resolve(std::string_view urlPath) const {
    const auto segments = segmentsOf(urlPath);
    if (!segments) return std::nullopt;
    std::filesystem::path candidate = root_;
    for (const auto& segment : *segments) candidate /= segment;
    std::error_code error;
    // A folder is tried before the ".html" form: with both "info/" and "info.html" present,
    // "/info" means "info/index.html". A missing name that has an extension is left alone and
    // fails in isInside.
    if (std::filesystem::is_directory(candidate, error)) {
        candidate /= "index.html";
    } else if (!std::filesystem::exists(candidate, error) && !candidate.has_extension() &&
               !segments->empty()) {
        candidate += ".html";
    }
    if (!isInside(candidate)) return std::nullopt;
    return candidate;
}

std::optional<std::filesystem::path> SiteFiles::file(const std::string& relative) const {
    // An absolute name would replace the root in this join, so isInside is what holds the result
    // below it.
    const std::filesystem::path candidate = root_ / relative;
    if (!isInside(candidate)) return std::nullopt;
    return candidate;
}

std::optional<std::string> SiteFiles::read(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string SiteFiles::contentTypeOf(const std::filesystem::path& file) {
    static const std::array<std::pair<const char*, const char*>, 12> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".woff2", "font/woff2"},
    }};
    const std::string extension = file.extension().string();
    for (const auto& [ext, type] : kTypes) {
        // The comparison is case-sensitive, so ".PNG" falls through to the general binary type.
        if (extension == ext) return type;
    }
    return "application/octet-stream";
}

}  // namespace sandbox
