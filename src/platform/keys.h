#pragma once
// The numbers the system trades in for keys and mouse buttons, named once.
#include <cstdint>

namespace snapkin {

// Virtual-key codes. Letters and digits are their upper-case characters ('A', '0').
namespace vk {
constexpr std::uint32_t Backspace = 8;
constexpr std::uint32_t Shift = 16;
constexpr std::uint32_t Ctrl = 17;
constexpr std::uint32_t Alt = 18;
constexpr std::uint32_t Space = 32;
constexpr std::uint32_t End = 35;
constexpr std::uint32_t Home = 36;
constexpr std::uint32_t Left = 37;
constexpr std::uint32_t Up = 38;
constexpr std::uint32_t Right = 39;
constexpr std::uint32_t Down = 40;
constexpr std::uint32_t C = 'C';
constexpr std::uint32_t Keypad0 = 96;
constexpr std::uint32_t Keypad9 = 105;
constexpr std::uint32_t KeypadPlus = 107;
constexpr std::uint32_t KeypadMinus = 109;
constexpr std::uint32_t F1 = 112;
constexpr std::uint32_t F2 = 113;
constexpr std::uint32_t F12 = 123;
constexpr std::uint32_t F13 = 124;
// The sided modifier codes the system reports beside the generic ones.
constexpr std::uint32_t LeftShift = 160;
constexpr std::uint32_t RightShift = 161;
constexpr std::uint32_t LeftCtrl = 162;
constexpr std::uint32_t RightCtrl = 163;
constexpr std::uint32_t LeftAlt = 164;
constexpr std::uint32_t RightAlt = 165;
constexpr std::uint32_t PlusEquals = 187;
constexpr std::uint32_t Minus = 189;
} // namespace vk

// `shiftstate` values of key events. A modifier's own press and release include its bit;
// Shift with Ctrl gives 3, which matches none of the single values.
namespace shift_state {
constexpr std::int16_t None = 0;
constexpr std::int16_t Shift = 1;
constexpr std::int16_t Ctrl = 2;
constexpr std::int16_t Alt = 4;
} // namespace shift_state

// A key value of the hook component: a virtual-key code plus `shiftstate` * 65536
// (Ctrl+F12 is 123 + 131072).
constexpr std::uint32_t keyValue(std::uint32_t keyCode, std::int16_t shiftstate) {
    return keyCode + static_cast<std::uint32_t>(shiftstate) * 65536u;
}

// The function key of the `FunctionKey` setting: 1 is F1 (in the setting, "none").
constexpr std::uint32_t functionKeyCode(std::int16_t functionKey) {
    return static_cast<std::uint32_t>(functionKey + 111);
}

// Mouse messages as the mouse hook and the tray icon's callback report them.
namespace mouse_msg {
constexpr std::uint32_t Move = 512;
constexpr std::uint32_t LeftDown = 513;
constexpr std::uint32_t LeftUp = 514;
constexpr std::uint32_t RightDown = 516;
constexpr std::uint32_t RightUp = 517;
} // namespace mouse_msg

} // namespace snapkin
