#pragma once
// The "Find" window's controls, in twips of its client area.
#include "shell/twips.h"

namespace snapkin {

inline constexpr int kFindWidthTwips = 9240;
inline constexpr int kFindHeightTwips = 6840;
inline constexpr TwipsRect kFindQueryBox{120, 120, 9000, 336};
inline constexpr TwipsRect kFindList{120, 576, 9000, 2880};
inline constexpr TwipsRect kFindPreview{120, 3576, 9000, 2580};
inline constexpr TwipsRect kFindCopyButton{120, 6300, 1800, 396};
inline constexpr TwipsRect kFindSaveButton{2040, 6300, 1800, 396};
// The list's columns: time, source, the line with the word.
inline constexpr int kFindColumnTwips[] = {900, 2400, 5400};
inline constexpr const char* kFindColumnTitles[] = {"Time", "Source", "Text"};
inline constexpr const char* kFindCopyText = "Copy to Clipboard";
inline constexpr const char* kFindSaveText = "Save as Text\xE2\x80\xA6"; // with an ellipsis

} // namespace snapkin
