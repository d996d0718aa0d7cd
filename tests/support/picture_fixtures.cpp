/*
 * Builds small test bitmaps in memory whose pixel values follow from their position, so a test can
 * check what a decoder makes of them. makeDib writes a 40-byte info header, a colour table for
 * depths of 8 bits and fewer, and pixel rows padded to whole 4-byte words. makeBmpFile calls
 * makeDib and puts the 14-byte file header in front. solidPicture fills a plain RGB picture of one
 * colour.
 */
#include "picture_fixtures.h"

namespace snapkin::fake {

namespace {
// The colour of table entry i: a ramp that makes neighbouring indexes tell apart.
void putTableEntry(Bytes& out, int i, int entries) {
    // The level runs evenly from 0 at the first entry to 255 at the last: with 16 entries, entry
    // 15 gives 255 and entry 5 gives 85. The entries > 1 test keeps a one-entry table from
    // dividing by zero.
    const auto level = static_cast<std::uint8_t>(entries > 1 ? i * 255 / (entries - 1) : 0);
    out.push_back(level);                                  // blue
    out.push_back(static_cast<std::uint8_t>(255 - level)); // green
    out.push_back(static_cast<std::uint8_t>(level / 2));   // red
    out.push_back(0);
}
} // namespace

Bytes makeDib(int width, int height, int bitCount) {
    // 1, 4 and 8 bits give 2, 16 and 256 entries; deeper depths have no table.
    const int entries = bitCount <= 8 ? 1 << bitCount : 0;
    // Each row is rounded up to a multiple of 32 bits: width 3 at 24 bits is 72 bits, so (72 + 31)
    // / 32 = 3 words, or 12 bytes; width 5 at 1 bit needs one word of 4 bytes.
    const int stride = ((width * bitCount + 31) / 32) * 4;
    Bytes out;
    putI32(out, 40);
    putI32(out, width);
    putI32(out, height); // bottom-up
    putI16(out, 1);
    putI16(out, static_cast<std::int16_t>(bitCount));
    putI32(out, 0); // no compression: 16 bits are 5-5-5, 32 bits are 8-8-8 with a spare byte
    putI32(out, stride * height);
    putI32(out, 2835);
    putI32(out, 2835);
    putI32(out, 0);
    putI32(out, 0);
    for (int i = 0; i < entries; ++i)
        putTableEntry(out, i, entries);
    // A positive height makes the rows bottom-up, so the last row is stored first.
    for (int row = height - 1; row >= 0; --row) {
        Bytes line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            const auto g = static_cast<std::uint8_t>(row * 255 / (height > 1 ? height - 1 : 1));
            const std::uint8_t b = 128;
            if (bitCount <= 8) {
                // Neighbouring 8 x 8 blocks get neighbouring indexes; at 1 bit this gives a
                // checkerboard of the two entries.
                const int index = (x / 8 + row / 8) % entries;
                const int bit = x * bitCount;
                // Pixels fill each byte from its high bit: at 4 bits x = 0 shifts by 4 and x = 1
                // by 0; at 1 bit x = 3 lands at bit offset 3 and shifts by 4.
                line[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(index << (8 - bitCount - bit % 8));
            } else if (bitCount == 16) {
                // Red takes the top five bits, so r = 255 gives 31 << 10.
                const auto v =
                    static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
                line[static_cast<std::size_t>(x * 2)] = static_cast<std::uint8_t>(v & 0xFF);
                line[static_cast<std::size_t>(x * 2 + 1)] = static_cast<std::uint8_t>(v >> 8);
            } else {
                // For 24 and 32 bits the bytes go blue, green, red; the fourth byte of a 32-bit
                // pixel stays 0.
                const std::size_t at = static_cast<std::size_t>(x * (bitCount / 8));
                line[at] = b;
                line[at + 1] = g;
                line[at + 2] = r;
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

Bytes makeBmpFile(int width, int height, int bitCount) {
    const Bytes dib = makeDib(width, height, bitCount);
    const int entries = bitCount <= 8 ? 1 << bitCount : 0;
    Bytes out{'B', 'M'};
    putI32(out, static_cast<std::int32_t>(14 + dib.size()));
    putI32(out, 0);
    // The pixel data follows both headers and the table: for 8 bits that is 14 + 40 + 256 * 4 =
    // 1078.
    putI32(out, 14 + 40 + entries * 4);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

Picture solidPicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Bytes go red, green, blue, three per pixel, row by row; a zero width or height leaves rgb
    // empty.
    Picture p{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        p.rgb.push_back(r);
        p.rgb.push_back(g);
        p.rgb.push_back(b);
    }
    return p;
}

} // namespace snapkin::fake
