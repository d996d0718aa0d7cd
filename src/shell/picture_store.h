#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/pictures.h"

namespace snapkin {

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

void useLargePictures(PictureStore& store);

// The face of a two-letter tray code ("bf", "ys", "yf", "rs", "rf"); none for anything else.
std::optional<Face> faceForTrayCode(std::string_view code);

} // namespace snapkin
