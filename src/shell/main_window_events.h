#pragma once

namespace snapkin {

struct Program;

// The main window's handlers. The Win32 layer calls them on its events; the core decides.

// Load: empties the preset and toggle lists, zeroes the icon and auto-snap state.
void mainWindowLoad(Program& program);
// Resize: a minimized window hides, any other shows; the tray icon is deleted and re-added.
void mainWindowResized(Program& program);
// The tray icon's callback: a left button release toggles the window, a right one opens the
// popup menu.
void trayCallback(Program& program, int code);
// The popup's "Close Snapkin": the icon goes and the main tick ends the program.
void popupCloseSnapkin(Program& program);

enum class UnloadReason { UserClose, Other };
// Returns true when the close is cancelled: the user's close only sends the window to the tray.
bool queryUnload(Program& program, UnloadReason reason);
// The window is going: let pending events run once, then end at once.
void mainWindowUnload(Program& program);

void mainWindowKeyUp(Program& program, int keyCode);
void disableButtonMouseUp(Program& program);

// Mainmenu(index): 0 Options, 1 Find, 2 Upgrades (the About box), 3 Help.
void mainMenuMouseUp(Program& program, int index);

} // namespace snapkin
