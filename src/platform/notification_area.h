#pragma once
#include <cstdint>
#include <span>

namespace snapkin {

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
