/*
 * Sizes and places Image1 inside the preview pane's picture box, in twips. resetImageToNaturalSize
 * takes the size from the picture's pixels. fitImageInto resets the image, then shrinks and
 * centres it through fitAndCentre. FitPicture hides Image1, fits it, turns stretching on and
 * redraws. setImagePicture swaps the picture and, while stretching is off, keeps the current
 * position at the new natural size.
 */
#include "picture/fit_picture.h"

#include <cmath>

#include "program.h"

namespace snapkin {

namespace {
void redraw(Program& p) {
    p.platform.preview->showImage(p.viewer.image1);
}
} // namespace

void resetImageToNaturalSize(Program& p) {
    ImageControl& image = p.viewer.image1;
    const ScreenMetrics screen = p.platform.desktop->screen();
    image.stretch = false;
    image.left = 0;
    image.top = 0;
    // The size is pixels times twips per pixel: 200 pixels at 15 twips per pixel gives 3000 twips.
    // With no picture, the size is 0.
    image.width = image.picture ? double(image.picture->width) * screen.twipsPerPixelX : 0;
    image.height = image.picture ? double(image.picture->height) * screen.twipsPerPixelY : 0;
}

void setImagePicture(Program& p, std::shared_ptr<const Picture> picture) {
    ImageControl& image = p.viewer.image1;
    image.picture = std::move(picture);
    if (!image.stretch) {
        // The position is saved because the reset moves the image to 0,0.
        const double left = image.left, top = image.top;
        resetImageToNaturalSize(p);
        image.left = left;
        image.top = top;
    }
    redraw(p);
}

ImagePlace fitAndCentre(double width, double height, double boxWidth, double boxHeight) {
    ImagePlace place{0, 0, width, height};
    // The rounded width guards against dividing by zero. For example, 3000 by 1500 in a 2000 by
    // 2000 box gives a width of 2000 and a height of 1000, so the image is placed at top 500, left
    // 0.
    const double drawnWidth = std::round(place.width);
    if (place.width > boxWidth && drawnWidth > 0) {
        place.width = boxWidth;
        place.height = place.height / drawnWidth * boxWidth;
    }
    const double drawnHeight = std::round(place.height);
    if (place.height > boxHeight && drawnHeight > 0) {
        place.height = boxHeight;
        place.width = place.width / drawnHeight * boxHeight;
    }
    if (place.width < boxWidth) place.left = (boxWidth - place.width) / 2;
    if (place.height < boxHeight) place.top = (boxHeight - place.height) / 2;
    return place;
}

void fitImageInto(Program& p, double boxWidth, double boxHeight) {
    ImageControl& image = p.viewer.image1;
    resetImageToNaturalSize(p);
    const ImagePlace place = fitAndCentre(image.width, image.height, boxWidth, boxHeight);
    image.left = place.left;
    image.top = place.top;
    image.width = place.width;
    image.height = place.height;
}

void FitPicture(Program& p) {
    ImageControl& image = p.viewer.image1;
    image.visible = false;
    // The outer size stands in when the inner one cannot be read.
    PreviewPane& pane = *p.platform.preview;
    const TwipsSize frame = pane.pictureBoxInnerSize().value_or(pane.pictureBoxOuterSize());
    fitImageInto(p, frame.width, frame.height);
    // With stretching on, a later setImagePicture keeps this fitted size instead of taking the new
    // picture's natural size.
    image.stretch = true;
    image.visible = true;
    redraw(p);
}

} // namespace snapkin
