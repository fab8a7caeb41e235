#include "services/DebugLog.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <spdlog/sinks/rotating_file_sink.h>

#include "services/DebugLogWriter.h"

#include "platform/Environment.h"

namespace {

std::string_view baseName(const char* path) {
    std::string_view text(path ? path : "");
    auto slash = text.find_last_of('/');
    return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

// "[file:line function] ", the origin as a line of the file shows it.
void appendOrigin(std::string& out, const LogOrigin& origin) {
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, origin.line).ptr;
    out += '[';
    out += baseName(origin.file);
    out += ':';
    out.append(number, end);
    out += ' ';
    if (origin.function) out += origin.function;
    out += "] ";
}

// A thread's texts for the line it writes, reused from line to line; a line written from
// inside an observer's call gets texts of its own.
struct LineTexts {
    std::string text;
    std::string line;
    bool inUse = false;
};

class ScratchTexts {
public:
    ScratchTexts() : texts_(threadTexts().inUse ? own_ : threadTexts()) {
        texts_.inUse = true;
        texts_.text.clear();
        texts_.line.clear();
    }
    ~ScratchTexts() { texts_.inUse = false; }
    ScratchTexts(const ScratchTexts&) = delete;
    ScratchTexts& operator=(const ScratchTexts&) = delete;

    std::string& text() { return texts_.text; }
    std::string& line() { return texts_.line; }

private:
    static LineTexts& threadTexts() {
        thread_local LineTexts texts;
        return texts;
    }

    LineTexts own_;
    LineTexts& texts_;
};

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

// The line goes to the file as "[file:line function] text"; the observer sees the text alone.
// A line that reaches neither is not formatted at all.
void DebugLog::write(const LogOrigin& origin, std::string_view format,
                     std::initializer_list<platform::FormatArg> args) {
    const bool observed = observed_.load(std::memory_order_acquire);
    if (!writer_ && !observed) return;
    ScratchTexts scratch;
    std::string& line = scratch.line();
    if (writer_) appendOrigin(line, origin);
    const auto textStart = line.size();
    platform::appendWithFormat(line, format, args);
    if (writer_) writer_->enqueue(line);
    if (!observed) return;
    std::string& text = scratch.text();
    text.assign(line, textStart);
    std::lock_guard lock(observerMutex_);
    if (observer_) observer_(text);
}

void DebugLog::setObserver(Observer observer) {
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
    observed_.store(static_cast<bool>(observer_), std::memory_order_release);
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
