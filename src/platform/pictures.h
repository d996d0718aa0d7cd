#pragma once
#include <array>
#include <cstddef>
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

// The store's five names for the face pictures, used by the tray and the options dialog.
enum class Face { BlueFrown, YellowSmile, YellowFrown, RedSmile, RedFrown };

// Which picture stands under each name. At 12 twips per pixel start-up puts the 20 x 20 twins
// in place of the 16 x 16 faces and makes the yellow smiling face the window's icon.
struct PictureStore {
    std::array<PictureId, 5> faces{PictureId::BlueFrown, PictureId::YellowSmile,
                                   PictureId::YellowFrown, PictureId::RedSmile,
                                   PictureId::RedFrown};
    PictureId windowIcon = PictureId::ProgramIcon;

    PictureId operator[](Face face) const { return faces[static_cast<std::size_t>(face)]; }
};

class Pictures {
public:
    virtual ~Pictures() = default;
    // The icon handle of a picture, as the 32-bit number the shell's records carry.
    virtual std::uint32_t iconHandle(PictureId id) = 0;
};

} // namespace snapkin
