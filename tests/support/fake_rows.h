/*
 * Records what the snapshot list's 30 rows would show: each row's caption with a count of its
 * repaints, its width and colours, how often all colours were reset, and where the copy button
 * stands.
 */
#pragma once
#include <array>
#include <string>

#include "platform/snapshot_rows.h"

namespace snapkin::fake {

// The snapshot list's 30 rows: their captions, widths and colours, how often each caption was
// repainted and all rows painted back to black on white, and where CopyButton stands.
class FakeRows : public SnapshotRows {
public:
    static constexpr int kRows = 30;

    void setCaption(int row, const std::string& text) override {
        captions.at(static_cast<std::size_t>(row)) = text;
        // Counted on every call, even when the caption text is unchanged; .at throws for a row
        // outside 0 to 29.
        ++repaints.at(static_cast<std::size_t>(row));
    }
    void resetColours() override {
        // Resets colours only; widths and captions keep their values.
        ++colourResets;
        textColours.fill(kBlack);
        backColours.fill(kWhite);
    }
    void setLook(int row, int widthTwips, FormColour text, FormColour background) override {
        const auto i = static_cast<std::size_t>(row);
        widths.at(i) = widthTwips;
        textColours.at(i) = text;
        backColours.at(i) = background;
    }
    void showCopyButton(int row, int leftTwips) override {
        copyButtonVisible = true;
        copyButtonRow = row;
        copyButtonLeft = leftTwips;
    }
    // Leaves copyButtonRow and copyButtonLeft at their last shown values.
    void hideCopyButton() override { copyButtonVisible = false; }

    std::array<std::string, kRows> captions;
    std::array<int, kRows> repaints{};
    int colourResets = 0;
    std::array<int, kRows> widths = filled(4632);
    std::array<FormColour, kRows> textColours = filled(kBlack);
    std::array<FormColour, kRows> backColours = filled(kWhite);
    bool copyButtonVisible = false;
    int copyButtonRow = -1;
    int copyButtonLeft = 0;

private:
    // std::array has no filling constructor, so this helper builds the filled default arrays for
    // the member initializers.
    template <typename T> static std::array<T, kRows> filled(T value) {
        std::array<T, kRows> a;
        a.fill(value);
        return a;
    }
};

} // namespace snapkin::fake
