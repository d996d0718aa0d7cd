#pragma once
// The program-wide state, owned by one Program object for the whole run and passed by
// reference to whatever needs it.
#include <cstdint>

#include "clipstore/clip_store_state.h"
#include "platform/platform.h"
#include "settings/preset_list.h"
#include "settings/settings_record.h"
#include "shell/shell_state.h"
#include "shell/tick_state.h"
#include "snap/snap_state.h"
#include "util/folders.h"
#include "viewer/viewer_state.h"
#include "watch/keyboard_state.h"
#include "watch/watch_state.h"

namespace snapkin {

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
