#pragma once
#include <array>
#include <cstdint>

#include "platform/clipboard.h"

namespace snapkin {

// The ids of the program's five own clipboard formats, in the order of ownFormatNames.
using OwnFormats = std::array<ClipboardFormat, 5>;

// State of the clipboard store that lives for the whole run.
struct ClipStoreState {
    OwnFormats ownFormats{};      // filled once at start-up by registerOwnFormats
    std::int16_t restoreBusy = 0; // 1 while restoreClipboardFromFile runs
};

} // namespace snapkin
