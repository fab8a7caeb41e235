#include "services/DebugLog.h"

#include <fstream>
#include <sstream>

#include <spdlog/fmt/fmt.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include "services/DebugLogWriter.h"

#include "platform/Environment.h"

namespace {

std::string_view baseName(const char* path) {
    std::string_view text(path ? path : "");
    auto slash = text.find_last_of('/');
    return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DebugLog::DebugLog() = default;

DebugLog::~DebugLog() = default;

DebugLog& DebugLog::shared() {
    return platform::Environment::current().shared<DebugLog>(
        [] { return std::make_unique<DebugLog>(); });
}

void DebugLog::startFileLogging(const std::filesystem::path& directory) {
    // The log lists the pages the user visited: only the user may list or read it.
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
    directory_ = directory;
    writer_ = std::make_unique<DebugLogWriter>(directory / fileName, maximumFileSize,
                                               keptEarlierFiles);
    // The earlier file may come from a build that wrote it open to others.
    for (const auto& file : logFiles()) {
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ignored);
    }
}

void DebugLog::write(const LogOrigin& origin, std::string_view format,
                     std::initializer_list<platform::FormatArg> args) {
    const std::string text = platform::stringWithFormat(format, args);
    if (writer_) {
        writer_->enqueue(fmt::format("[{}:{} {}] {}", baseName(origin.file), origin.line,
                                     origin.function ? origin.function : "", text));
    }
    std::lock_guard lock(observerMutex_);
    if (observer_) observer_(text);
}

void DebugLog::setObserver(Observer observer) {
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

void DebugLog::flush() {
    if (writer_) writer_->flush();
}

std::vector<std::filesystem::path> DebugLog::logFiles() const {
    std::vector<std::filesystem::path> files;
    if (directory_.empty()) return files;
    const auto current = directory_ / fileName;
    const auto earlier = spdlog::sinks::rotating_file_sink_mt::calc_filename(current.string(), 1);
    for (const auto& path : {std::filesystem::path(earlier), current}) {
        if (std::filesystem::exists(path)) files.push_back(path);
    }
    return files;
}

std::string DebugLog::collectLogText() const {
    std::string text;
    for (const auto& path : logFiles()) text += slurp(path);
    return text;
}
