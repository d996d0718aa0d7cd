#pragma once
#include "platform/popup_menu.h"

namespace snapkin::win32 {

// Closes the menu that the user-interface thread is tracking (the tray popup).
class Win32PopupMenu : public PopupMenu {
public:
    void hidePopup() override;
};

} // namespace snapkin::win32
