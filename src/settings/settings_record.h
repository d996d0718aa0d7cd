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

// Settings kept after the record, in bytes 10 to 15 of "Snapkin.ini", where a reader of the
// record alone never looks. Each value stays as stored; its meaning comes from the functions
// of settings_file.h. A field the file does not hold whole has its "missing" value, the
// default here.
struct SettingsExtension {
    std::int16_t quietSnapshots = 0;     // 1 on, anything else off; missing: off
    std::int16_t snapBeforeLoss = 1;     // 0 off, anything else on; missing: on
    std::int16_t keepOlderSnapshots = 1; // 0 off, anything else on; missing: on
    std::int16_t encryptSnapshots = 0;   // 1 on, anything else off; missing: off
    bool encryptInFile = false;          // bytes 16 and 17 are in the file: saves write them
    bool operator==(const SettingsExtension&) const = default;
};

} // namespace snapkin
