#pragma once
#include <cstdint>

namespace snapkin {

struct Program;

// Which snapshot method a pending request calls for in a window of auto-snap state `state`.
enum class SnapMethod {
    None, // no request, or the window is not watched: the tick backs up the clipboard
    Primary,
    Alternative,
    Declined, // an auto-snap where it is off: dropped, and no backup this tick
};
SnapMethod chooseSnapMethod(std::int16_t snapAction, std::int16_t state);

// Timer1's event, once a second: ends the program when asked to or when another instance
// appears, follows the foreground window's state with the tray icon and its sounds, and then
// either acts on a pending snapshot request or backs up the user's clipboard. It asks the system
// again only what may have changed since the last tick (tick_questions.h).
void mainTick(Program& program);

} // namespace snapkin
