#pragma once
#include <cstdint>
#include <string_view>

#include "platform/notification_area.h"
#include "util/bytes.h"

namespace snapkin {

struct Program;

// The main window's caption while it runs; a second start looks for it.
inline constexpr const char* kInstanceCaption = " Snapkin !";

Bytes encodeTrayIconRecord(const TrayIconRecord& record);

// Fills the record for the main window with the picture of a tray code ("bf", "ys", "yf",
// "rs", "rf"); any other code keeps the picture and fills the rest. Shows nothing itself.
void setTrayIcon(Program& program, std::string_view code);
void addTrayIcon(Program& program);
void deleteTrayIcon(Program& program);

// Every change of the icon is delete, set, add: the shell never sees an icon modified.
// States 0 to 4 have the codes "bf", "ys", "yf", "rs" and "rf"; any other state is added
// back unchanged and leaves IconState alone.
void switchTrayToState(Program& program, int state);
std::string_view trayCodeForState(int state);

// Back to the blue icon, with the off sound when SoundOn is 1; nothing when already blue.
void resetTrayToBlue(Program& program);

// The notification area was rebuilt (Explorer restarted): the icon comes back if it was there.
void trayAreaRecreated(Program& program);

} // namespace snapkin
