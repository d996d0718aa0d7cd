#include "shell/picture_store.h"

namespace snapkin {

void useLargePictures(PictureStore& store) {
    store.faces = {PictureId::BlueFrown20, PictureId::YellowSmile20, PictureId::YellowFrown20,
                   PictureId::RedSmile20, PictureId::RedFrown20};
    store.windowIcon = store[Face::YellowSmile];
}

std::optional<Face> faceForTrayCode(std::string_view code) {
    if (code == "bf") return Face::BlueFrown;
    if (code == "ys") return Face::YellowSmile;
    if (code == "yf") return Face::YellowFrown;
    if (code == "rs") return Face::RedSmile;
    if (code == "rf") return Face::RedFrown;
    return std::nullopt;
}

} // namespace snapkin
