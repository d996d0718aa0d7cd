#pragma once
#include <cstdint>

namespace snapkin {

// `KeyGuardState`: 0 idle, 99 locked, and in between the steps of a snapshot, each named for
// the keys it sends and lets through (the guard table in watch/key_guard.cpp). While the
// held-back keys are typed again (Replay) the program's keys pass and the user's are held back
// as when locked.
namespace key_guard_state {
enum : std::int16_t {
    Idle = 0,
    SettleCaret = 1,           // {LEFT}{RIGHT}
    PasteMarker = 2,           // ^v
    SelectAllCopy = 3,         // ^a^c
    CaretToEnd = 4,            // {END}{RIGHT}
    DeleteMarker = 5,          // {BS 3}
    Undo = 6,                  // ^z
    SettleAndDeleteMarker = 7, // {LEFT}{Right}{BS 3}
    LineStart = 8,             // {HOME}
    LinesUp = 9,               // {UP 100}
    SelectLinesDown = 10,      // +{DOWN 100}
    SelectToLineEnd = 11,      // +{END}
    Copy = 12,                 // ^c
    MenuSelectAll = 13,        // %ea
    PasteProbe = 14,           // +{LEFT} or +{RIGHT}
    Locked = 99,
    Replay = 100,
    FirstStep = SettleCaret,
    LastStep = PasteProbe,
};
} // namespace key_guard_state

} // namespace snapkin
