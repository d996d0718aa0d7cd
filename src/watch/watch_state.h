#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window_id.h"
#include "settings/preset_list.h"

namespace snapkin {

struct ToggleEntry {
    std::string name; // a lower-cased caption
    PresetType type = 1;
};

// What the watcher knows about the foreground window.
struct WatchState {
    std::array<std::string, 2> windowCaptions; // lower case; 0 the window, 1 its grandchild
    std::array<WindowId, 2> captionWindows{};  // the windows GetCaps read them from
    WindowId foreground = 0;                   // the foreground window GetCaps last found
    std::vector<ToggleEntry> toggleList;       // at most 20, oldest first
    std::int16_t autoSnapState = 0;
    std::int16_t matchedEntry = 0; // 0 none, i preset entry i, 100 + i toggle entry i
    std::int16_t toggleIsPlus = 0;
    std::int16_t lastCapsResult = 0; // what GetCaps last returned, for windowCaptions as they are
};

} // namespace snapkin
