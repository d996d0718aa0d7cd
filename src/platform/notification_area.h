#pragma once
#include <cstdint>
#include <span>

namespace snapkin {

// The shell's notification area. Each call takes the 88-byte icon record as the core encodes
// it; the calls report nothing, and their results are not looked at.
class NotificationArea {
public:
    virtual ~NotificationArea() = default;
    virtual void addIcon(std::span<const std::uint8_t> record) = 0;
    virtual void deleteIcon(std::span<const std::uint8_t> record) = 0;
};

} // namespace snapkin
