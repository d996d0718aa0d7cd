#pragma once
// Snapshot rows that show nothing, for tools that run the store without a main window.
#include <string>

#include "platform/snapshot_rows.h"

namespace tool {

class QuietRows : public snapkin::SnapshotRows {
public:
    void setCaption(int, const std::string&) override {}
    void resetColours() override {}
    void setLook(int, int, snapkin::FormColour, snapkin::FormColour) override {}
    void showCopyButton(int, int) override {}
    void hideCopyButton() override {}
};

} // namespace tool
