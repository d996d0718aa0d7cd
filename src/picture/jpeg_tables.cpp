#include "picture/jpeg_tables.h"

#include <cstddef>

namespace snapkin {

namespace {

constexpr std::uint8_t kMarkerByte = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kHuffmanTables = 0xC4;
constexpr int kMostCodes = 256;

// Reads past the end as 0, as the stb reader does.
std::uint8_t at(std::span<const std::uint8_t> file, std::size_t i) {
    return i < file.size() ? file[i] : 0;
}

// Markers that stand alone, with no length after them: stuffing, TEM and the restarts.
bool standsAlone(std::uint8_t marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The tables of a DHT segment whose length field starts at `lengthAt`. A reader takes table
// after table while the length lasts, counts beyond the segment or the file included.
bool tablesFit(std::span<const std::uint8_t> file, std::size_t lengthAt) {
    const long length = (at(file, lengthAt) << 8 | at(file, lengthAt + 1)) - 2;
    std::size_t table = lengthAt + 2;
    for (long left = length; left > 0 && table < file.size();) {
        int codes = 0;
        for (std::size_t i = 0; i < 16; ++i)
            codes += at(file, table + 1 + i);
        if (codes > kMostCodes) return false;
        table += 17 + static_cast<std::size_t>(codes);
        left -= 17 + codes;
    }
    return true;
}

} // namespace

bool jpegHuffmanTablesFit(std::span<const std::uint8_t> file) {
    std::size_t pos = 0;
    while (pos < file.size() && file[pos] == kMarkerByte)
        ++pos;
    if (pos == 0 || pos >= file.size() || file[pos] != kStartOfImage) return true;
    ++pos;
    // Every byte that is not a marker is skipped one at a time, so segment bodies cut short,
    // stray bytes between segments and entropy-coded data all lead to the next marker.
    while (pos + 1 < file.size()) {
        if (file[pos] != kMarkerByte) {
            ++pos;
            continue;
        }
        const std::uint8_t marker = file[pos + 1];
        if (marker == kMarkerByte) {
            ++pos; // a fill byte
        } else if (standsAlone(marker)) {
            pos += 2;
        } else if (marker == kEndOfImage) {
            return true;
        } else {
            if (marker == kHuffmanTables && !tablesFit(file, pos + 2)) return false;
            const std::size_t length =
                static_cast<std::size_t>(at(file, pos + 2) << 8 | at(file, pos + 3));
            pos += 2 + (length < 2 ? 2 : length);
        }
    }
    return true;
}

} // namespace snapkin
