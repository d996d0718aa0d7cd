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
    // A rotation moved a snapshot into the archive: its cap is enforced once the keyboard is
    // free again.
    bool archiveCapDue = false;
    // Snapshots stored in this run: whoever lists them sees that the list changed.
    std::uint32_t storedCount = 0;
};

} // namespace snapkin
