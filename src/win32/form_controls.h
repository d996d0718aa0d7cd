#pragma once
#include <windows.h>

#include "shell/twips.h"

namespace snapkin::win32 {

// A frame as the forms draw one: an etched border with a caption in `font` at its top left.
// Like a box, it passes its children's notifications and colour questions to its parent.
HWND createFrame(HWND parent, const PixelRect& place, const char* caption, HFONT font, int id);

// A borderless picture that shows one icon at its own size, or nothing, and tells its parent
// of a left-button release over it as STN_CLICKED.
HWND createIconBox(HWND parent, const PixelRect& place, int id);
void setIconBoxIcon(HWND box, HICON icon);

} // namespace snapkin::win32
