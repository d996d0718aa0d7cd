#pragma once
#include "platform/desktop_windows.h"

namespace snapkin {

// Places and sizes on the forms are kept in twips (1/1440 inch) and turned into pixels by the
// screen's twips per pixel: 15 with standard fonts, 12 with large fonts.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Rounded to the nearest pixel; a twips per pixel below 1 counts as 15.
int twipsToPixels(int twips, int twipsPerPixel);
PixelRect toPixels(const TwipsRect& rect, const ScreenMetrics& screen);

// Character height in pixels of a font of `tenthsOfPoint` (78 for 7.8 points).
int fontPixelHeight(int tenthsOfPoint, const ScreenMetrics& screen);

} // namespace snapkin
