#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// The hosted site's files below one folder, found by URL path without ever leaving it.
class SiteFiles {
  public:
    explicit SiteFiles(std::filesystem::path root);

    // The file a URL path names: the file itself, the "index.html" of a folder, or
    // "<path>.html" for a path without extension. None for a path with "..", ".", an empty
    // or hidden segment, a segment that starts with "_" (templates), or a backslash.
    std::optional<std::filesystem::path> resolve(std::string_view urlPath) const;
    // A file below the root by its relative name, templates included.
    std::optional<std::filesystem::path> file(const std::string& relative) const;
    std::optional<std::string> read(const std::filesystem::path& file) const;

    static std::string contentTypeOf(const std::filesystem::path& file);

  private:
    bool isInside(const std::filesystem::path& candidate) const;

    std::filesystem::path root_;
};

}  // namespace sandbox
