#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/window_id.h"

namespace snapkin {

// What kept the last snapshot from being stored; None while snapshots are stored.
enum class StoreTrouble : std::uint8_t { None, FolderMissing, FolderRefused, FileRefused };
// A snapshot's outcome that waits to be told until the keyboard is free again.
enum class StoreReport : std::uint8_t { None, Stored, NotStored };

// What the snapshot store knows between snapshots; rebuilt from the files at start-up.
struct SnapState {
    // -1 when no slot is in use, otherwise the newest slot, 0 to 29.
    std::int16_t lastSlot = -1;
    // The slot a rotation that could not move the slot above it left empty, for the next
    // rotation to close; -1 when none.
    std::int16_t rotationGap = -1;
    // Each slot's row caption (UTF-8), as its row shows it.
    std::array<std::string, 30> captions;
    // The foreground window last looked at for a save prompt.
    WindowId lastForegroundLookedAt = 0;
    // A rotation moved a snapshot into the archive: its cap is enforced once the keyboard is
    // free again.
    bool archiveCapDue = false;
    // The sequence number the next archive entry gets; 0 until the archive was listed for it.
    std::uint32_t archiveNextSequence = 0;
    // Snapshots stored in this run: whoever lists them sees that the list changed.
    std::uint32_t storedCount = 0;
    // A snapshot ended before the editor handled its keys: the user's clipboard waits in the
    // backup (the main tick gives it back when that is safe). The clipboard's sequence number
    // once the marker was put on it, and the tick count then.
    bool clipboardReturnPending = false;
    std::uint32_t markerSequence = 0;
    std::uint32_t unfinishedAt = 0;
    // What the user was last told about storing snapshots, and what waits to be told.
    StoreTrouble storeTrouble = StoreTrouble::None;
    StoreReport storeReportDue = StoreReport::None;
    // The stored files are being converted to the form "Encrypt stored snapshots" asks for:
    // those still to look at in this pass, how many the pass converted, and those that could
    // not be (sealed with a key not at hand, damaged).
    bool conversionDue = false;
    std::vector<std::string> conversionQueue;
    int convertedInPass = -1; // -1 before the first pass
    std::set<std::string> conversionSkipped;
};

} // namespace snapkin
