#include "shell/options_layout.h"

#include <algorithm>
#include <iterator>

namespace snapkin {

namespace {
constexpr int kFrameInset = 96; // options and boxes keep this far from the frame's sides
constexpr int kOptionTop = 312; // below the frame's caption
constexpr int kOptionHeight = 396;
constexpr int kOptionGap = 24;
constexpr int kNamesLeft = 120; // the left column's boxes
constexpr int kNamesColumnStep = 2520;
constexpr int kNamesTop = 300;
constexpr int kNamesStep = 300;
constexpr int kNamesBoxWidth = 2112;
constexpr int kNamesBoxHeight = 288;
constexpr int kPictureSide = 252;
constexpr int kPictureGap = 60;
constexpr int kCheckLefts[] = {60, 5304};
constexpr int kCheckTops[] = {6930, 7230, 7530};
constexpr int kCheckWidth = 4044;
constexpr int kCheckHeight = 288;

constexpr CheckRow kCheckRows[] = {
    {OptionCheck::StartWithWindows, "StartWithWindowsCheck", "Start Snapkin with Windows", 1, 0},
    {OptionCheck::Quiet, "QuietCheck", "Quiet snapshots", 0, 0},
    {OptionCheck::SnapBeforeLoss, "SnapBeforeLossCheck", "Snapshot before text is lost", 0, 1},
    {OptionCheck::KeepOlder, "KeepOlderCheck", "Keep older snapshots", 1, 1},
    {OptionCheck::Encrypt, "EncryptCheck", "Encrypt stored snapshots", 0, 2},
};
} // namespace

const std::array<OptionRow, 3>& optionRows() {
    static const std::array<OptionRow, 3> rows{{
        {"FunctionFrame",
         "Manual Snap Function Key",
         {72, 120, 5112, 852},
         "FunctionOption",
         {{{1, "None"},
           {2, "F2"},
           {3, "F3"},
           {4, "F4"},
           {5, "F5"},
           {6, "F6"},
           {7, "F7"},
           {8, "F8"},
           {9, "F9"},
           {10, "F10"},
           {11, "F11"},
           {12, "F12"}}},
         12},
        {"IntervalFrame",
         "Auto-Snap Interval",
         {60, 1065, 5112, 852},
         "IntervalOption",
         {{{0, "30 Seconds"},
           {1, "1 Minute"},
           {2, "2 Minutes"},
           {3, "3 Minutes"},
           {4, "4 Minutes"}}},
         5},
        {"PlusMinusFrame",
         "Auto-Snap On / Off Keys",
         {60, 2010, 5112, 852},
         "PlusMinusOption",
         {{{1, "Ctrl and +/-"}, {0, "Shift and +/-"}, {2, "Alt and +/-"}}},
         3},
    }};
    return rows;
}

TwipsRect optionTwips(const OptionRow& row, int position) {
    // Each option's share: its caption's characters and two more for the button's edges.
    const auto share = [&row](int i) { return static_cast<int>(row.options[i].second.size()) + 2; };
    int total = 0, before = 0;
    for (int i = 0; i < row.count; ++i) {
        total += share(i);
        if (i < position) before += share(i);
    }
    const int room = row.frame.width - 2 * kFrameInset + kOptionGap;
    const int left = room * before / total;
    const int right = room * (before + share(position)) / total;
    return {kFrameInset + left, kOptionTop, right - left - kOptionGap, kOptionHeight};
}

TwipsRect namesBoxTwips(int row) {
    const int column = row / 10;
    return {kNamesLeft + column * kNamesColumnStep, kNamesTop + (row % 10) * kNamesStep,
            kNamesBoxWidth, kNamesBoxHeight};
}

TwipsRect typePictureTwips(int row) {
    const TwipsRect box = namesBoxTwips(row);
    return {box.left + box.width + kPictureGap, box.top + (box.height - kPictureSide) / 2,
            kPictureSide, kPictureSide};
}

TwipsRect soundOptionTwips(int option) {
    const int position = option == 1 ? 0 : 1;
    return {3180 + position * 996, 36, 960, 360};
}

std::span<const CheckRow> checkRows() {
    return kCheckRows;
}

TwipsRect checkBoxTwips(int column, int row) {
    const int last = static_cast<int>(std::size(kCheckTops)) - 1;
    return {kCheckLefts[column == 1], kCheckTops[std::clamp(row, 0, last)], kCheckWidth,
            kCheckHeight};
}

} // namespace snapkin
