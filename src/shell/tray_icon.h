#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/keys.h"
#include "util/bytes.h"

namespace snapkin {

struct Program;

// The main window's caption while it runs; a second start looks for it.
inline constexpr const char* kInstanceCaption = " Snapkin !";

// The shell's icon record in its first, 88-byte form with single-byte text.
struct TrayIconRecord {
    std::uint32_t recordSize = 0;
    std::uint32_t window = 0; // the main window's handle
    std::uint32_t iconId = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    std::uint32_t icon = 0; // the chosen picture's icon handle
    std::array<char, 64> tip{};
};

inline constexpr std::size_t kTrayIconRecordSize = 88;
inline constexpr std::uint32_t kTrayIconFlags = 7; // message, icon and tip are valid
inline constexpr std::uint32_t kTrayCallbackMessage = mouse_msg::Move; // as a mouse move
// The tray callback's codes are mouse messages, handed on as int.
inline constexpr int kTrayLeftButtonUp = static_cast<int>(mouse_msg::LeftUp);
inline constexpr int kTrayRightButtonUp = static_cast<int>(mouse_msg::RightUp);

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
