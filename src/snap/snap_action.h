#pragma once
#include <cstdint>

namespace snapkin {

// `SnapAction` values: the snapshot the main tick is asked for. Plain values, since the field
// and the function-key request are 16-bit numbers.
namespace snap_action {
enum : std::int16_t {
    None = 0,
    AutoSnapDue = 1,        // TimerGrab counted SnapInterval through
    FunctionKey = 2,        // the function key alone
    FunctionKeyAltered = 3, // the function key with Ctrl or Alt
};
} // namespace snap_action

} // namespace snapkin
