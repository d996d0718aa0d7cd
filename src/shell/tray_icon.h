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
// Adds the icon as the record stands. When the shell refuses it (at a logon start the shell
// may not be ready yet), TimerTrayRetry tries again every 2 s until it is in, for at most
// kTrayRetryForMs from the first refusal of a row; a later refused add starts a new row.
void addTrayIcon(Program& program);
void deleteTrayIcon(Program& program);
inline constexpr std::uint32_t kTrayRetryForMs = 60000;
// TimerTrayRetry's event: delete and add again with the record as it stands now, so the face
// is the current one. Not while a snapshot holds the keyboard; the next event tries then.
void trayRetryEvent(Program& program);

// Every change of the icon is delete, set, add: the shell never sees an icon modified.
// States 0 to 4 have the codes "bf", "ys", "yf", "rs" and "rf"; any other state is added
// back unchanged and leaves IconState alone.
void switchTrayToState(Program& program, int state);
std::string_view trayCodeForState(int state);

// Back to the blue icon, with the off sound when SoundOn is 1; nothing when already blue.
void resetTrayToBlue(Program& program);

// The notification area was rebuilt (the shell restarted and sent "TaskbarCreated"): the icon
// comes back with its current face if it was there.
void trayAreaRecreated(Program& program);

} // namespace snapkin
