/*
 * Sizes and places Image1, in twips, inside the preview pane's picture box.
 * resetImageToNaturalSize gives the picture's pixel size times the screen's twips per pixel at
 * 0,0; setImagePicture swaps the picture and, when not stretching, takes that size but keeps the
 * position; FitPicture starts from natural size, shrinks to the frame, centres and turns
 * stretching on. Each public path that draws ends by handing Image1 to the preview.
 */
#include "viewer/fit_picture.h"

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
    // With no picture the size is 0; 100 pixels at 15 twips per pixel give 1500.
    image.width = image.picture ? double(image.picture->width) * screen.twipsPerPixelX : 0;
    image.height = image.picture ? double(image.picture->height) * screen.twipsPerPixelY : 0;
}

void setImagePicture(Program& p, std::shared_ptr<const Picture> picture) {
    ImageControl& image = p.viewer.image1;
    image.picture = std::move(picture);
    if (!image.stretch) {
        const double left = image.left, top = image.top;
        resetImageToNaturalSize(p);
        image.left = left;
        image.top = top;
    }
    redraw(p);
}

void FitPicture(Program& p) {
    ImageControl& image = p.viewer.image1;
    // Hidden while its size and place change, shown again once fitted.
    image.visible = false;
    resetImageToNaturalSize(p);
    // A width that rounds to 0 skips the width step below, so an empty picture never divides by
    // zero.
    const double w0 = std::round(image.width);

    // The outer size stands in when the inner one cannot be read.
    PreviewPane& pane = *p.platform.preview;
    const TwipsSize frame = pane.pictureBoxInnerSize().value_or(pane.pictureBoxOuterSize());
    const double fw = frame.width, fh = frame.height;

    if (image.width > fw && w0 > 0) {
        image.width = fw;
        // Width 6000 and height 3000 into a 4000-wide frame give 4000 by 2000.
        image.height = image.height / w0 * image.width;
    }
    // Rounded after the width step, so the height step scales the already narrowed picture.
    const double h1 = std::round(image.height);
    if (image.height > fh && h1 > 0) {
        image.height = fh;
        image.width = image.width / h1 * image.height;
    }
    image.stretch = true;
    // Centred only along an axis where it is smaller than the frame; otherwise the 0 set by the
    // reset stays.
    if (image.width < fw) image.left = (fw - image.width) / 2;
    if (image.height < fh) image.top = (fh - image.height) / 2;
    image.visible = true;
    redraw(p);
}

} // namespace snapkin
