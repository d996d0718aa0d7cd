/*
 * Turns Windows bitmap and JPEG bytes into RGB pictures and pictures back into bitmap or JPEG
 * bytes. A clipboard DIB is given a made-up 14-byte file header and sent through
 * decodePictureFile. That function first checks that a bitmap's pixel rows lie inside the file,
 * then hands the bytes to the stb reader. scalePicture shrinks or enlarges by averaging boxes of
 * source pixels. encodeBmp24 writes an uncompressed bottom-up bitmap, and JPEG writing goes
 * straight to stb.
 */
#include "picture/picture_codecs.h"

#include <algorithm>

#include "picture/stb_codecs.h"

namespace snapkin {

namespace {
// The bitmap compression code for pixels described by three colour masks; with a 40-byte header
// the 12 mask bytes follow the header.
constexpr std::uint32_t kBitfields = 3;
constexpr std::size_t kFileHeaderSize = 14;

// Little-endian reads with no bounds check: the caller must make sure that at plus the width lies
// within b.
std::uint32_t u32At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Unsigned values go through the signed writers by conversion, which keeps the bit pattern.
void putU16(Bytes& out, std::uint16_t v) {
    putI16(out, static_cast<std::int16_t>(v));
}
void putU32(Bytes& out, std::uint32_t v) {
    putI32(out, static_cast<std::int32_t>(v));
}
} // namespace

namespace {
// False for a bitmap file whose pixel rows run past its end; the reader would take the
// missing rows as black.
bool bitmapPixelsPresent(std::span<const std::uint8_t> file) {
    // Bytes that do not start with "BM" pass unchecked to the reader, and a bitmap too short for
    // the file header plus a 40-byte info header is refused.
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return true;
    if (file.size() < kFileHeaderSize + 40) return false;
    const std::uint32_t pixelsAt = u32At(file, 10);
    const std::uint32_t headerSize = u32At(file, 14);
    // Smaller info headers are not checked here and pass.
    if (headerSize < 40) return true;
    const auto width = static_cast<std::int32_t>(u32At(file, 18));
    const auto height = static_cast<std::int32_t>(u32At(file, 22));
    const std::uint16_t bits = u16At(file, 28);
    const std::uint32_t compression = u32At(file, 30);
    // No other compression can be read, and the stb reader takes one with the top bit set
    // (a negative number to it) for uncompressed pixels.
    if (compression != 0 && compression != kBitfields) return false;
    // A negative height means top-down rows, so only zero is refused.
    if (width <= 0 || height == 0 || bits == 0) return false;
    // Rows are padded to whole 32-bit words: width 3 at 24 bits is 72 bits, rounded up to 3 words,
    // so 12 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // The absolute height is taken in 64 bits, so the most negative 32-bit height does not
    // overflow.
    const std::uint64_t rows =
        static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    // Example: width 3, height -2, 24 bits, pixels at 54 need 54 + 12 * 2 = 78 bytes.
    return pixelsAt + stride * rows <= file.size();
}
} // namespace

// The JPEG guard runs inside stb::decode, so it also covers bitmaps that pass this check.
std::optional<Picture> decodePictureFile(std::span<const std::uint8_t> file) {
    if (!bitmapPixelsPresent(file)) return std::nullopt;
    return stb::decode(file);
}

std::optional<Picture> decodeDib(std::span<const std::uint8_t> dib) {
    // A bitmap file is the same bitmap behind a 14-byte header that says where the pixels
    // start, so the DIB gets that header and goes through the file reader.
    if (dib.size() < 12) return std::nullopt;
    const std::uint32_t headerSize = u32At(dib, 0);
    // The header size field must be at least the core header's 12 bytes and must fit in the block.
    if (headerSize < 12 || headerSize > dib.size()) return std::nullopt;
    std::size_t tableBytes = 0;
    if (headerSize == 12) { // the old core header: 16-bit sizes, 3-byte colour entries
        const std::uint16_t bits = u16At(dib, 10);
        // With 8 bits the table is 256 entries of 3 bytes, 768 bytes; deeper core bitmaps have no
        // table.
        if (bits <= 8) tableBytes = (std::size_t{1} << bits) * 3;
    } else {
        if (headerSize < 40 || dib.size() < 40) return std::nullopt;
        const std::uint16_t bits = u16At(dib, 14);
        const std::uint32_t compression = u32At(dib, 16);
        const std::uint32_t used = u32At(dib, 32);
        // A palette bitmap declaring more than 256 colours is refused.
        if (used > 256 && bits <= 8) return std::nullopt;
        std::size_t colours = used;
        // A count of 0 means a full table for 8 bits or less; above 8 bits the declared count is
        // still skipped as an optional table.
        if (colours == 0 && bits <= 8) colours = std::size_t{1} << bits;
        tableBytes = colours * 4;
        // Example: a 40-byte header, 8 bits and 0 colours used gives pixelsAt = 14 + 40 + 1024 =
        // 1078.
        if (headerSize == 40 && compression == kBitfields) tableBytes += 12;
    }
    const std::size_t pixelsAt = kFileHeaderSize + headerSize + tableBytes;
    // The computed pixel start may not lie past the end of the file being built.
    if (pixelsAt > kFileHeaderSize + dib.size()) return std::nullopt;
    Bytes file;
    file.reserve(kFileHeaderSize + dib.size());
    file.push_back('B');
    file.push_back('M');
    // The file size field, then zero for the two reserved 16-bit fields, then the pixel offset.
    putU32(file, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()));
    putU32(file, 0);
    putU32(file, static_cast<std::uint32_t>(pixelsAt));
    file.insert(file.end(), dib.begin(), dib.end());
    return decodePictureFile(file);
}

// Each target pixel averages the source box from x*sw/width up to (x+1)*sw/width, at least one
// pixel wide: shrinking 5 to 2 gives columns {0,1} and {2,3,4}.
Picture scalePicture(const Picture& source, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Picture out{width, height, {}};
    out.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // An empty source leaves the zero-filled output, a black picture of the requested size.
    if (source.empty()) return out;
    // The 64-bit width and height keep y*sh and x*sw from overflowing int.
    const long long sw = source.width, sh = source.height;
    for (int y = 0; y < height; ++y) {
        const long long y0 = y * sh / height;
        const long long y1 = std::max(y0 + 1, (y + 1) * sh / height);
        for (int x = 0; x < width; ++x) {
            const long long x0 = x * sw / width;
            const long long x1 = std::max(x0 + 1, (x + 1) * sw / width);
            unsigned long long sum[3] = {0, 0, 0};
            for (long long sy = y0; sy < y1; ++sy) {
                const std::uint8_t* p = &source.rgb[static_cast<std::size_t>((sy * sw + x0) * 3)];
                for (long long sx = x0; sx < x1; ++sx, p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            // Adding n/2 before dividing rounds the average to the nearest value.
            const unsigned long long n = static_cast<unsigned long long>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = &out.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

Bytes encodeBmp24(const Picture& picture) {
    // width*3 rounded up to a multiple of 4: width 5 gives 15, so 16 bytes with one pad byte.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(picture.height);
    Bytes out;
    // 54 is the 14-byte file header plus the 40-byte info header, which is also where the pixels
    // start.
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    putU32(out, static_cast<std::uint32_t>(54 + pixelBytes));
    putU32(out, 0);
    putU32(out, 54);
    putU32(out, 40);
    putI32(out, picture.width);
    putI32(out, picture.height); // positive: rows stored bottom-up
    putU16(out, 1);
    putU16(out, 24);
    // No compression, then the image size, the resolution, and zero for the colours used and
    // important.
    putU32(out, 0);
    putU32(out, static_cast<std::uint32_t>(pixelBytes));
    putI32(out, 2835); // 72 dots per inch
    putI32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    // Rows are written bottom row first, as a positive height declares, in blue, green, red order.
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::uint8_t* row = &picture.rgb[static_cast<std::size_t>(y) * picture.width * 3];
        for (int x = 0; x < picture.width; ++x) {
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3]);
        }
        out.insert(out.end(), stride - static_cast<std::size_t>(picture.width) * 3, 0);
    }
    return out;
}

Bytes encodeJpeg(const Picture& picture, int quality) {
    return stb::encodeJpeg(picture, quality);
}

} // namespace snapkin
