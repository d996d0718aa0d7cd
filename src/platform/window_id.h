#pragma once
#include <cstdint>

namespace snapkin {

// A window of the desktop, ours or another program's, as the platform names it; 0 is no window.
using WindowId = std::uintptr_t;

} // namespace snapkin
