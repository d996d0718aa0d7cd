#pragma once
#include <cstdint>

#include "platform/preview_pane.h"

namespace snapkin {

// The snapshot list's selection, which follows the mouse pointer.
struct ViewerState {
    std::int16_t selectedRow = 0;   // the selected row, -1 when none
    std::int16_t selectionMade = 0; // 1 from the first selection of the run on
    ImageControl image1;            // the preview's image, inside Picture1
};

} // namespace snapkin
