#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/keys.h"

namespace snapkin {

// The shell's icon record in its first, 88-byte form with single-byte text.
struct TrayIconRecord {
    std::uint32_t recordSize = 0;
    std::uint32_t window = 0; // the main window's handle
    std::uint32_t iconId = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    std::uint32_t icon = 0; // the chosen picture's icon handle
    std::array<char, 64> tip{};
};

inline constexpr std::size_t kTrayIconRecordSize = 88;
inline constexpr std::uint32_t kTrayIconFlags = 7; // message, icon and tip are valid
inline constexpr std::uint32_t kTrayCallbackMessage = mouse_msg::Move; // as a mouse move
// The tray callback's codes are mouse messages, handed on as int.
inline constexpr int kTrayLeftButtonUp = static_cast<int>(mouse_msg::LeftUp);
inline constexpr int kTrayRightButtonUp = static_cast<int>(mouse_msg::RightUp);

// The shell's notification area. Each call takes the 88-byte icon record as the core encodes
// it.
class NotificationArea {
public:
    virtual ~NotificationArea() = default;
    // False when the shell refused the icon: it is not running or not ready yet, or the icon
    // is there already.
    virtual bool addIcon(std::span<const std::uint8_t> record) = 0;
    virtual void deleteIcon(std::span<const std::uint8_t> record) = 0;
};

} // namespace snapkin
