#include "win32/gdi_cache.h"

namespace snapkin::win32 {

COLORREF colourRef(FormColour colour) {
    // The forms' colours are COLORREF values already, except the system colours.
    if (colour & 0x80000000u) return GetSysColor(static_cast<int>(colour & 0xFF));
    return static_cast<COLORREF>(colour & 0x00FFFFFF);
}

GdiCache::~GdiCache() {
    for (auto& [colour, brush] : brushes_)
        DeleteObject(brush);
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
}

HBRUSH GdiCache::brush(COLORREF colour) {
    HBRUSH& b = brushes_[colour];
    if (!b) b = CreateSolidBrush(colour);
    return b;
}

HFONT GdiCache::make(int pixelHeight, bool bold, bool underline, const char* face) {
    return CreateFontA(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face);
}

HFONT GdiCache::font(int pixelHeight, bool bold, bool underline) {
    HFONT& f = fonts_[{pixelHeight, bold, underline, false}];
    if (!f) f = make(pixelHeight, bold, underline, "MS Sans Serif");
    return f;
}

HFONT GdiCache::unicodeFont(int pixelHeight, bool bold) {
    HFONT& f = fonts_[{pixelHeight, bold, false, true}];
    if (!f) f = make(pixelHeight, bold, false, "Microsoft Sans Serif");
    return f;
}

} // namespace snapkin::win32
