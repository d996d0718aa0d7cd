#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/window_id.h"

namespace snapkin {

struct Program;

// Past this many presets, MatchedEntry could not tell a preset from a toggle entry.
inline constexpr std::size_t kMaxMatchablePresets = 100;
inline constexpr std::int16_t kToggleEntryBase = 100;

// Matches the foreground window's captions against ToggleList (whole captions) and then
// PresetList (lower-cased fragments); sets AutoSnapState and MatchedEntry and returns the
// new AutoSnapState: the matching entry's type, or 0.
std::int16_t whatsItNow(Program& program);

// The same for the top-level window `window` instead of the foreground window, minimized or not.
std::int16_t whatsItNowOf(Program& program, WindowId window);

// The same answer without asking the system, for windows known to be as the last GetCaps found
// them: the captions it read are matched against the lists as they are now.
std::int16_t whatsItNowFromLastCaptions(Program& program);

} // namespace snapkin
