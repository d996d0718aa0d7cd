#pragma once

namespace snapkin {

// The tray icon's popup menu, as far as the mouse hook needs it.
class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    // Closes the popup menu if it is open; nothing happens otherwise.
    virtual void hidePopup() = 0;
};

} // namespace snapkin
