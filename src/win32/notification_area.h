#pragma once
#include <windows.h>

#include "platform/notification_area.h"
#include "win32/timing_probe.h"

namespace snapkin::win32 {

// The shell's "TaskbarCreated" message, which it broadcasts when it has restarted, let
// through to `window` also when the program runs elevated: the system otherwise keeps the
// messages of a less trusted process (the shell) from it. Returns the message's number.
UINT taskbarCreatedMessage(HWND window);

// Shell_NotifyIconA with the record the core encoded, read back field by field.
class Win32NotificationArea : public NotificationArea {
public:
    bool addIcon(std::span<const std::uint8_t> record) override;
    void deleteIcon(std::span<const std::uint8_t> record) override;
    // Told when the first icon is in (none: nobody is told).
    TimingProbe* timing = nullptr;
};

} // namespace snapkin::win32
