#pragma once
#include <cstdint>

#include "shell/picture_store.h"
#include "shell/tray_icon.h"
#include "snap/snap_action.h"

namespace snapkin {

// Tray, main-window and main-tick state.
struct ShellState {
    std::int16_t iconState = 0;         // 0 blue, 1/2 yellow smiling/frowning, 3/4 red
    std::int16_t disabled = 0;          // 1 while the user has switched monitoring off
    std::int16_t closeRequested = 0;    // set by "Close Snapkin", acted on by the main tick
    std::int16_t popupShown = 0;        // 1 from opening the tray popup to the next click
    std::int16_t snapAction = 0;        // snap_action: none, auto-snap due, function key...
    std::int16_t intervalCount = 0;     // TimerGrab events since the counter was restarted
    std::int16_t clipboardBackedUp = 0; // 1 after the first backup of the run
    TrayIconRecord trayIconRecord;
    bool trayIconShown = false; // added and not deleted since
    // A refused add is tried again by TimerTrayRetry for a bounded time from the first refusal
    // of a row (tray_icon.h).
    bool trayRetryRunning = false;
    std::uint32_t trayFirstRefusal = 0; // the clock's milliseconds
    // Requests handed to the primary and the alternative snapshot method. Until the methods
    // exist this is all they leave behind; the main window answers a query with it.
    std::uint16_t primarySnapsChosen = 0;
    std::uint16_t alternativeSnapsChosen = 0;
    PictureStore pictures;
};

} // namespace snapkin
