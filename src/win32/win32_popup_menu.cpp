#include "win32/win32_popup_menu.h"

#include <windows.h>

namespace snapkin::win32 {

void Win32PopupMenu::hidePopup() {
    EndMenu();
}

} // namespace snapkin::win32
