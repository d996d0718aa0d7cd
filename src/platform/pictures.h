#pragma once
#include <cstdint>

namespace snapkin {

// The pictures the program carries: five faces in two sizes and its own icon.
enum class PictureId {
    BlueFrown,
    YellowSmile,
    YellowFrown,
    RedSmile,
    RedFrown,
    BlueFrown20,
    YellowSmile20,
    YellowFrown20,
    RedSmile20,
    RedFrown20,
    ProgramIcon,
};

class Pictures {
public:
    virtual ~Pictures() = default;
    // The icon handle of a picture, as the 32-bit number the shell's records carry.
    virtual std::uint32_t iconHandle(PictureId id) = 0;
};

} // namespace snapkin
