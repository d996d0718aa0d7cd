#pragma once
// Showing Image1's picture in the preview pane.
#include <memory>

#include "platform/picture.h"

namespace snapkin {

struct Program;

// Shows Image1 scaled into Picture1, centred: it only ever shrinks, keeps the picture's
// proportions (width fitted first, then height) and falls back to Picture1's outer size when
// its inner size cannot be read.
void FitPicture(Program& p);

// Puts a picture into Image1. With stretching off Image1 takes the picture's natural size
// (its pixels times the screen's twips per pixel). Image1 is redrawn.
void setImagePicture(Program& p, std::shared_ptr<const Picture> picture);

// Image1 at its natural size, stretching off, at 0,0.
void resetImageToNaturalSize(Program& p);

} // namespace snapkin
