#pragma once
#include <string_view>

namespace snapkin {

struct Program;

// Wave files in AppFolder; the user may replace them.
inline constexpr const char* kSoundOn = "Snapkinon.wav";
inline constexpr const char* kSoundOff = "Snapkinoff.wav";
inline constexpr const char* kSoundSnap = "Snapkinsnap.wav";

// Starts a wave file from AppFolder and returns at once; an empty name plays nothing.
void playSound(Program& program, std::string_view fileName);

// The sound of a change of the foreground window's state to `newState`, given the icon's
// state before it: off for 0, on for 1, and for 2 on when coming from blue, else off.
// States without a sound give an empty name.
std::string_view stateSoundFor(int newState, int oldIconState);

} // namespace snapkin
