#pragma once
// The snapshot list's handlers: the selection follows the pointer, the preview shows the
// selected snapshot, and "Copy to Clipboard" puts its stored clipboard back.
#include <string>

namespace snapkin {

struct Program;

inline constexpr int kSelectedRowWidthTwips = 4637;
inline constexpr int kClipFrameLeftTwips = 60;
inline constexpr int kCopyButtonWidthTwips = 1512;
inline constexpr int kCopyButtonLeftTwips =
    kClipFrameLeftTwips + kSelectedRowWidthTwips - kCopyButtonWidthTwips; // 3185
inline constexpr const char* kMissingDescriptionText =
    "The clip description file is missing or corrupt";
inline constexpr int kDescriptionLength = 50;

// The pointer moved over row n (ClipFrame(n)).
void clipFrameMouseMove(Program& program, int row);

// CopyButton released: restores the selected slot's clipboard, marked, and goes to the tray.
void copyButtonMouseUp(Program& program);

// Puts a stored snapshot's clipboard back, every format of its image file, marked as the
// program's own (the main tick paused meanwhile). False when no such file is found.
bool restoreStoredSnapshot(Program& program, const std::string& imagePath);

// What the preview shows for a description file that is no picture: the body before the
// 50-character description, or the missing-or-corrupt message, single-byte text.
std::string descriptionPreviewText(Program& program, const std::string& path);

// What the preview shows, in UTF-8, for a slot whose description file is no picture: the
// extract of the slot's Unicode text where its image file holds one, else the description
// file's text as descriptionPreviewText reads it.
std::string slotPreviewText(Program& program, int slot);

} // namespace snapkin
