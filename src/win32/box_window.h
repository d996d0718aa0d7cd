#pragma once
#include <windows.h>

#include <string>

#include "platform/main_window.h"
#include "shell/twips.h"

namespace snapkin::win32 {

// A plain coloured box that holds other controls (the forms' picture boxes and panels). It
// passes its children's notifications and colour questions on to its parent, so the form
// that owns the controls answers them.
HWND createBox(HWND parent, const PixelRect& place, FormColour colour, DWORD extraStyle, int id);
void setBoxColour(HWND box, FormColour colour);

// Creates a child control of a system class with the form's font.
HWND createControl(HWND parent, const char* windowClass, const char* text, DWORD style,
                   const PixelRect& place, int id, HFONT font);

// A static control that holds Unicode text (set and read with the W functions), empty.
HWND createUnicodeLabel(HWND parent, DWORD style, const PixelRect& place, int id, HFONT font);

// A control's text as UTF-8, and setting it from UTF-8.
void setUnicodeText(HWND control, const std::string& text);
std::string unicodeText(HWND control);

} // namespace snapkin::win32
