#pragma once
#include <cstdint>

#include "platform/window_id.h"

namespace snapkin {

// What the snapshot store knows between snapshots; rebuilt from the files at start-up.
struct SnapState {
    // -1 when no slot is in use, otherwise the newest slot, 0 to 29.
    std::int16_t lastSlot = -1;
    // The foreground window last looked at for a save prompt.
    WindowId lastForegroundLookedAt = 0;
};

} // namespace snapkin
