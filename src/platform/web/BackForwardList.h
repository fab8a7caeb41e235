#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The addresses of the pages a web view has shown in its main frame, and which one it
// shows now.
class BackForwardList {
public:
    // A new page: the forward entries go, the address becomes the current one.
    void push(std::string url);
    // The current page loaded again (possibly ending at another address after redirects).
    void replaceCurrent(std::string url);
    // A page of the list shown again; an index outside the list pushes instead.
    void moveTo(std::size_t index, std::string url);

    bool canGoBack() const { return current_.has_value() && *current_ > 0; }
    bool canGoForward() const { return current_.has_value() && *current_ + 1 < entries_.size(); }
    std::optional<std::size_t> currentIndex() const { return current_; }
    std::optional<std::string> currentItem() const;
    std::optional<std::string> backItem() const;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    std::optional<std::size_t> current_;
};

}  // namespace platform
