#include "win32/win32_popup_menu.h"

#include <windows.h>

#include <cstring>

namespace snapkin::win32 {

namespace {

// True when the pointer is over a menu window: a press there picks an item of the menu.
bool pointerOverMenu() {
    POINT at;
    if (!GetCursorPos(&at)) return false;
    HWND under = WindowFromPoint(at);
    char cls[16] = {};
    return under && GetClassNameA(under, cls, sizeof cls) > 0 && std::strcmp(cls, "#32768") == 0;
}

} // namespace

void Win32PopupMenu::hidePopup() {
    // A press on the menu itself chooses an item when it is released; ending the menu now
    // would make its items impossible to choose.
    if (pointerOverMenu()) return;
    EndMenu();
}

} // namespace snapkin::win32
