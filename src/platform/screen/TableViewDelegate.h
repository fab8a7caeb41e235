#pragma once

#include "platform/screen/IndexPath.h"

namespace platform {

class TableView;

// What a table tells about the user's choices.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath) {}
};

}  // namespace platform
