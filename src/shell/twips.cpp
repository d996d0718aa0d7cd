#include "shell/twips.h"

namespace snapkin {

namespace {
int sane(int twipsPerPixel) {
    return twipsPerPixel >= 1 ? twipsPerPixel : 15;
}
} // namespace

int twipsToPixels(int twips, int twipsPerPixel) {
    const long long tpp = sane(twipsPerPixel);
    const long long t = twips;
    // Round half away from zero, so -500 twips and 500 twips are mirror images.
    const long long px = t >= 0 ? (2 * t + tpp) / (2 * tpp) : -((-2 * t + tpp) / (2 * tpp));
    return static_cast<int>(px);
}

PixelRect toPixels(const TwipsRect& r, const ScreenMetrics& s) {
    return {twipsToPixels(r.left, s.twipsPerPixelX), twipsToPixels(r.top, s.twipsPerPixelY),
            twipsToPixels(r.width, s.twipsPerPixelX), twipsToPixels(r.height, s.twipsPerPixelY)};
}

int fontPixelHeight(int tenthsOfPoint, const ScreenMetrics& screen) {
    // One point is 20 twips.
    return twipsToPixels(tenthsOfPoint * 2, screen.twipsPerPixelY);
}

} // namespace snapkin
