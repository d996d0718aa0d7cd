#pragma once
#include <windows.h>

#include <map>
#include <tuple>

#include "platform/main_window.h"

namespace snapkin::win32 {

COLORREF colourRef(FormColour colour);

// Brushes and fonts made on first use and deleted with the cache.
class GdiCache {
public:
    GdiCache() = default;
    GdiCache(const GdiCache&) = delete;
    GdiCache& operator=(const GdiCache&) = delete;
    ~GdiCache();

    HBRUSH brush(COLORREF colour);
    // "MS Sans Serif" with this character height in pixels.
    HFONT font(int pixelHeight, bool bold, bool underline = false);
    // For text in any script: "Microsoft Sans Serif", the TrueType successor of "MS Sans
    // Serif", whose raster font holds the Western code page only. Wine, which has no such
    // font, draws it with its stand-in for Arial.
    HFONT unicodeFont(int pixelHeight, bool bold);

private:
    HFONT make(int pixelHeight, bool bold, bool underline, const char* face);
    std::map<COLORREF, HBRUSH> brushes_;
    std::map<std::tuple<int, bool, bool, bool>, HFONT> fonts_; // height, bold, underline, unicode
};

} // namespace snapkin::win32
