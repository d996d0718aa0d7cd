#pragma once
// Showing Image1's picture in the preview pane.
#include <memory>

#include "platform/picture.h"

namespace snapkin {

struct Program;

// Where an image goes in a box, in twips.
struct ImagePlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// An image of `width` x `height` shrunk into a box, never grown, keeping its proportions: the
// width is fitted first, then the height, each scaled by the other side as drawn (rounded to
// whole twips); then centred along each side where it is smaller than the box, at 0 elsewhere.
ImagePlace fitAndCentre(double width, double height, double boxWidth, double boxHeight);

// Image1 back at its natural size, then fitted into a box of `boxWidth` x `boxHeight` and
// centred there (fitAndCentre). Neither redraws nor changes stretching.
void fitImageInto(Program& p, double boxWidth, double boxHeight);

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
