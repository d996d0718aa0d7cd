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

private:
    std::map<COLORREF, HBRUSH> brushes_;
    std::map<std::tuple<int, bool, bool>, HFONT> fonts_;
};

} // namespace snapkin::win32
