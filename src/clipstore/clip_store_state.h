#pragma once
#include <array>
#include <cstdint>

#include "platform/clipboard.h"
#include "util/bytes.h"

namespace snapkin {

// The ids of the program's five own clipboard formats, in the order of ownFormatNames.
using OwnFormats = std::array<ClipboardFormat, 5>;

// State of the clipboard store that lives for the whole run.
struct ClipStoreState {
    OwnFormats ownFormats{};            // filled once at start-up by registerOwnFormats
    std::int16_t restoreBusy = 0;       // 1 while restoreClipboardFromFile runs
    std::int16_t clipboardBackedUp = 0; // 1 after the first backup of the run
    // The user's clipboard when its owner asked that it not be kept: held in memory only,
    // in the image layout, and given back after a snapshot instead of "Clip.sav".
    Bytes privateImage;
    bool holdsPrivateImage = false;
    // Whether the last backup was kept whole ("Clip.sav" written, or the private image held):
    // a snapshot may clear the clipboard only when it can give the user's clipboard back.
    bool backupKept = false;
};

} // namespace snapkin
