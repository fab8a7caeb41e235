#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/Renderer.h"

namespace platform {

// The headless renderer: draws nothing and keeps what it was told, for tests and dumps.
class RecordingRenderer : public Renderer {
public:
    struct Event {
        enum class Kind { added, removed, changed };
        Kind kind;
        std::uint64_t view;    // the child for added / removed
        std::uint64_t parent;  // 0 for changed
        ViewProperty property = ViewProperty::content;
        bool operator==(const Event&) const = default;
    };

    void subviewAdded(View& parent, View& child, std::size_t index) override;
    void subviewRemoved(View& parent, View& child) override;
    void propertyChanged(View& view, ViewProperty property) override;

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace platform
