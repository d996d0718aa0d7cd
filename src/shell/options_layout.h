#pragma once
// Where the options dialog's controls stand, in twips. Controls inside a frame, the sound
// strip or the help pane are placed relative to it.
#include <array>
#include <span>
#include <string_view>

#include "platform/options_window.h"
#include "shell/twips.h"

namespace snapkin {

// The dialog's area, which the Win32 layer makes its client area.
inline constexpr int kOptionsWidthTwips = 9396;
inline constexpr int kOptionsHeightTwips = 7884; // three rows of check boxes below the rest
inline constexpr std::string_view kOptionsCaption = "Snapkin - Options";

// A frame with a bold caption and its row of push-like options, left to right.
struct OptionRow {
    std::string_view frameName; // as the help pane knows it: "FunctionFrame"
    std::string_view caption;
    TwipsRect frame;
    std::string_view optionName; // "FunctionOption"
    // Each option's index and caption, in the order they stand.
    std::array<std::pair<int, std::string_view>, 12> options;
    int count;
};

const std::array<OptionRow, 3>& optionRows();

inline constexpr std::string_view kNamesFrameCaption = "Program Pre-Settings";
inline constexpr TwipsRect kNamesFrame{60, 2955, 5112, 3432};
// Names(row) and TypePicture(row): rows 0 to 9 on the left, 10 to 19 on the right.
TwipsRect namesBoxTwips(int row);
TwipsRect typePictureTwips(int row);

inline constexpr TwipsRect kSoundStrip{60, 6444, 5172, 432};
inline constexpr std::string_view kSoundLabelText = "Play sound on icon change..........";
inline constexpr TwipsRect kSoundLabel{0, 96, 3072, 252};
// SoundOption(1) "Yes" then SoundOption(0) "No".
TwipsRect soundOptionTwips(int option);

inline constexpr TwipsRect kOptionsHelpFrame{5280, 204, 4044, 6180};
inline constexpr TwipsRect kOptionsHelpTitle{72, 72, 3864, 228};
inline constexpr TwipsRect kOptionsHelpBody{72, 324, 3804, 5820};

inline constexpr TwipsRect kOptionsCloseButton{5304, 6516, 4044, 336};
inline constexpr std::string_view kOptionsCloseText = "Close";
inline constexpr TwipsRect kOptionsHoldfocus{-500, 7500, 192, 84};

// The check boxes below the other controls: two columns (under the settings and under the
// help pane) of two rows, one box to a place.
struct CheckRow {
    OptionCheck check;
    std::string_view name; // as the help pane knows it: "StartWithWindowsCheck"
    std::string_view caption;
    int column; // 0 left, 1 right
    int row;    // 0 upper, 1 lower
};
std::span<const CheckRow> checkRows();
TwipsRect checkBoxTwips(int column, int row);

// The place of option `position` (0 = leftmost) in a row across its frame. The options share
// the frame's width by the length of their captions, so that "None" and "30 Seconds" get the
// room their words need beside "F2" and "1 Minute".
TwipsRect optionTwips(const OptionRow& row, int position);

} // namespace snapkin
