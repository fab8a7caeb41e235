/*
 * Appends each renderer notification to one list in call order.
 */
#include "platform/screen/RecordingRenderer.h"

#include "platform/screen/View.h"

namespace platform {

void RecordingRenderer::subviewAdded(View& parent, View& child, std::size_t /*index*/) {
    // Stores ids rather than references, so an event stays readable after its views are destroyed.
    // The index is not recorded.
    events_.push_back({Event::Kind::added, child.id(), parent.id()});
}

void RecordingRenderer::subviewRemoved(View& parent, View& child) {
    events_.push_back({Event::Kind::removed, child.id(), parent.id()});
}

void RecordingRenderer::propertyChanged(View& view, ViewProperty property) {
    events_.push_back({Event::Kind::changed, view.id(), 0, property});
}

}  // namespace platform
