#pragma once

#include <optional>

#include "platform/screen/IndexPath.h"

namespace platform {

class TableView;

// What a table tells about the user's choices.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath) {}
    // The height of a section's header, in points; none for the table's own.
    virtual std::optional<double> tableViewHeightForHeaderInSection(TableView&, int /*section*/) {
        return std::nullopt;
    }
};

}  // namespace platform
