#pragma once
#include <cstdint>

namespace snapkin {

// The five user settings, mirrored byte for byte in "Snapkin.ini".
struct SettingsRecord {
    std::int16_t snapInterval = 0;      // TimerGrab events (30 s each) between auto-snaps
    std::int16_t functionKey = 0;       // 1 none, 2..12 = F2..F12
    std::int16_t plusMinusModifier = 0; // 0 Shift, 1 Ctrl, 2 Alt
    std::int16_t soundOn = 0;           // 1 = sounds on icon changes
    std::int16_t reserved = 0;          // 2 or 4, read by nothing else
};

} // namespace snapkin
