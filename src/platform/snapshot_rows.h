#pragma once
#include <string>

namespace snapkin {

// The 30 rows of the snapshot list in the main window (row 0 at the bottom, 29 at the top).
class SnapshotRows {
public:
    virtual ~SnapshotRows() = default;
    // Sets a row's caption and repaints that row at once.
    virtual void setCaption(int row, const std::string& text) = 0;
    virtual std::string caption(int row) = 0;
};

} // namespace snapkin
