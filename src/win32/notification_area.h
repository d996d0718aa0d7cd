#pragma once
#include "platform/notification_area.h"
#include "win32/timing_probe.h"

namespace snapkin::win32 {

// Shell_NotifyIconA with the record the core encoded, read back field by field.
class Win32NotificationArea : public NotificationArea {
public:
    bool addIcon(std::span<const std::uint8_t> record) override;
    void deleteIcon(std::span<const std::uint8_t> record) override;
    // Told when the first icon is in (none: nobody is told).
    TimingProbe* timing = nullptr;
};

} // namespace snapkin::win32
