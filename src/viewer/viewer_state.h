#pragma once
#include <cstdint>

namespace snapkin {

// The snapshot list's selection, which follows the mouse pointer.
struct ViewerState {
    std::int16_t selectedRow = 0;   // the selected row, -1 when none
    std::int16_t selectionMade = 0; // 1 from the first selection of the run on
};

} // namespace snapkin
