#pragma once
// The program-wide state, owned by one Program object for the whole run and passed by
// reference to whatever needs it. State only: every subsystem sees this header, so it includes
// nothing but plain structs, and never the shell's functions.
#include <cstdint>

#include "clipstore/clip_store_state.h"
#include "platform/notification_area.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "settings/preset_list.h"
#include "settings/settings_record.h"
#include "snap/snap_state.h"
#include "util/folders.h"
#include "viewer/viewer_state.h"
#include "watch/keyboard_state.h"
#include "watch/watch_state.h"

namespace snapkin {

// `SnapAction` values: the snapshot the main tick is asked for. Plain values, since the field
// is a 16-bit number.
namespace snap_action {
enum : std::int16_t {
    None = 0,
    AutoSnapDue = 1,        // TimerGrab counted SnapInterval through
    FunctionKey = 2,        // the function key alone
    FunctionKeyAltered = 3, // the function key with Ctrl or Alt
};
} // namespace snap_action

// Tray, main-window and main-tick state.
struct ShellState {
    std::int16_t iconState = 0;      // 0 blue, 1/2 yellow smiling/frowning, 3/4 red
    std::int16_t disabled = 0;       // 1 while the user has switched monitoring off
    std::int16_t closeRequested = 0; // set by "Close Snapkin", acted on by the main tick
    std::int16_t popupShown = 0;     // 1 from opening the tray popup to the next click
    std::int16_t snapAction = 0;     // snap_action: none, auto-snap due, function key...
    std::int16_t intervalCount = 0;  // TimerGrab events since the counter was restarted
    TrayIconRecord trayIconRecord;
    bool trayIconShown = false; // added and not deleted since
    // A refused add is tried again by TimerTrayRetry for a bounded time from the first refusal
    // of a row (shell/tray_icon.h).
    bool trayRetryRunning = false;
    std::uint32_t trayFirstRefusal = 0; // the clock's milliseconds
    // Requests handed to the primary and the alternative snapshot method, counted; the main
    // window answers a query with them, so a test sees which method a key asked for.
    std::uint16_t primarySnapsChosen = 0;
    std::uint16_t alternativeSnapsChosen = 0;
    PictureStore pictures;
};

// What the main tick keeps from one tick to the next to ask the system only what may have
// changed (shell/tick_questions.h).
struct TickState {
    bool running = false; // a tick is under way; it lets the event loop run in its waits
    // Questions whose answer may have changed since they were last asked.
    DesktopChangeSet owed = DesktopChangeSet::all();
    int ticksSinceAllAsked = 0;
    bool markSeen = false; // the clipboard question last found the backup's mark
};

struct Program {
    Platform platform;
    Folders folders;
    SettingsRecord settings;
    SettingsExtension settingsExtension;
    std::int16_t helpPage = 1;
    ShellState shell;
    TickState tick;
    PresetList presetList;
    WatchState watch;
    SnapState snap;
    ViewerState viewer;
    ClipStoreState clipStore;
    KeyboardState keyboard; // shared with the hook thread
};

} // namespace snapkin
