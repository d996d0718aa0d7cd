#pragma once
#include <cstddef>

#include "settings/preset_list.h"

namespace snapkin {

struct Program;

inline constexpr std::size_t kMaxToggleEntries = 20;

// Plus turns 2 into 1 and 4 into 3; minus turns 1 into 2 and 3 into 4; other types stay.
PresetType toggledType(PresetType type, bool plus);

// The follow-up of a plus or minus toggle key, run once by the first TimerPlusMinus event.
// It acts on the entry the last whatsItNow matched: switches its type (a preset is then
// saved to "Progs.dat"), or after plus on an unmatched window adds the window's caption to
// ToggleList. It leaves AutoSnapState alone and turns the main tick (Timer1) on again.
void timerPlusMinusTick(Program& program);

} // namespace snapkin
