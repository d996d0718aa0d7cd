#pragma once
// The numbers of the system's window events (accessibility events) that tell the program a
// window changed, and the object id they carry for a window itself.
#include <cstdint>

namespace snapkin::window_event {

inline constexpr std::uint32_t Foreground = 0x0003;
inline constexpr std::uint32_t MinimizeStart = 0x0016;
inline constexpr std::uint32_t MinimizeEnd = 0x0017;
inline constexpr std::uint32_t Create = 0x8000;
inline constexpr std::uint32_t Destroy = 0x8001;
inline constexpr std::uint32_t Show = 0x8002;
inline constexpr std::uint32_t Hide = 0x8003;
inline constexpr std::uint32_t Reorder = 0x8004;
inline constexpr std::uint32_t NameChange = 0x800C;
inline constexpr std::uint32_t ValueChange = 0x800E;
inline constexpr std::uint32_t ParentChange = 0x800F;

// The object id of an event about the window itself, and of its client area (where controls
// such as edit boxes report their text).
inline constexpr std::int32_t ObjectWindow = 0;
inline constexpr std::int32_t ObjectClient = -4;

// A range of event numbers hooked as one.
struct Range {
    std::uint32_t first;
    std::uint32_t last;
};

} // namespace snapkin::window_event
