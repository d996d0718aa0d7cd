#pragma once
#include <optional>
#include <string_view>

#include "platform/pictures.h"

namespace snapkin {

void useLargePictures(PictureStore& store);

// The face of a two-letter tray code ("bf", "ys", "yf", "rs", "rf"); none for anything else.
std::optional<Face> faceForTrayCode(std::string_view code);

} // namespace snapkin
