#pragma once
#include <array>
#include <string>

#include "platform/snapshot_rows.h"

namespace snapkin::fake {

// The snapshot list's 30 rows: their captions, how often each was repainted, and how often
// all rows were painted back to black on white.
class FakeRows : public SnapshotRows {
public:
    static constexpr int kRows = 30;

    void setCaption(int row, const std::string& text) override {
        captions.at(static_cast<std::size_t>(row)) = text;
        ++repaints.at(static_cast<std::size_t>(row));
    }
    std::string caption(int row) override { return captions.at(static_cast<std::size_t>(row)); }
    void resetColours() override { ++colourResets; }

    std::array<std::string, kRows> captions;
    std::array<int, kRows> repaints{};
    int colourResets = 0;
};

} // namespace snapkin::fake
