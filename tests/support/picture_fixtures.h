#pragma once
// Small generated bitmaps: device-independent bitmaps as the clipboard carries them and
// Windows bitmap files, at every depth the format allows.
#include "platform/picture.h"
#include "util/bytes.h"

namespace snapkin::fake {

// A width x height DIB of `bitCount` bits (1, 4, 8, 16, 24 or 32) with a colour table for the
// small depths. Pixel (x, y) has colour index (x / 8 + y / 8) modulo the table size (blocks
// of 8 x 8, which JPEG keeps), or for the deep depths a colour made from x and y; row 0 is
// the top row.
Bytes makeDib(int width, int height, int bitCount);
// The same picture as a Windows bitmap file.
Bytes makeBmpFile(int width, int height, int bitCount);
// A picture of one colour.
Picture solidPicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

} // namespace snapkin::fake
