#pragma once
#include <string>

#include "platform/main_window.h"

namespace snapkin {

// The 30 rows of the snapshot list in the main window (row 0 at the bottom, 29 at the top).
class SnapshotRows {
public:
    virtual ~SnapshotRows() = default;
    // Sets a row's caption (UTF-8) and repaints that row at once. The program keeps the
    // captions itself: the rows only show them.
    virtual void setCaption(int row, const std::string& text) = 0;
    // Paints all rows black on white; captions, widths and the copy button stay as they are.
    virtual void resetColours() = 0;
    // A row's width in twips and its text and background colours.
    virtual void setLook(int row, int widthTwips, FormColour text, FormColour background) = 0;
    // CopyButton: moved to the row's top at `leftTwips` in the list's frame and shown.
    virtual void showCopyButton(int row, int leftTwips) = 0;
    virtual void hideCopyButton() = 0;
};

} // namespace snapkin
