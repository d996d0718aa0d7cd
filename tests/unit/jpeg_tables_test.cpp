#include <gtest/gtest.h>

#include "picture/jpeg_tables.h"
#include "picture/picture_codecs.h"
#include "picture_fixtures.h"

namespace snapkin {
namespace {

// A Huffman table segment whose 16 code counts end with `lastCounts`, the rest 0.
Bytes huffmanSegment(std::vector<std::uint8_t> lastCounts) {
    Bytes counts(16 - lastCounts.size(), 0);
    counts.insert(counts.end(), lastCounts.begin(), lastCounts.end());
    int codes = 0;
    for (std::uint8_t c : counts)
        codes += c;
    const int length = 2 + 17 + codes;
    Bytes out{0xFF, 0xC4, static_cast<std::uint8_t>(length >> 8),
              static_cast<std::uint8_t>(length & 0xFF), 0x00};
    out.insert(out.end(), counts.begin(), counts.end());
    out.insert(out.end(), static_cast<std::size_t>(codes), 0x01);
    return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kStart{0xFF, 0xD8};
// A scan header followed by entropy-coded bytes with a stuffed 0xFF and a restart marker.
const Bytes kScan{0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F,
                  0x00, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56};

enum class Tables { Fit, Overfull };

struct TablesCase {
    const char* name;
    Bytes file;
    Tables tables;
};

TEST(JpegHuffmanTables, TablesOfMoreThan256CodesAreFoundWhereverAReaderMeetsThem) {
    const Bytes tooMany = huffmanSegment({2, 255});
    const TablesCase cases[] = {
        {"256 codes", join({kStart, huffmanSegment({1, 255})}), Tables::Fit},
        {"257 codes", join({kStart, tooMany}), Tables::Overfull},
        {"second table of a segment",
         join({kStart,
               {0xFF, 0xC4, 0x01, 0x26, 0x00},
               Bytes(16, 0),
               {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 255}}),
         Tables::Overfull},
        {"fill bytes before the image", join({{0xFF, 0xFF}, kStart, tooMany}), Tables::Overfull},
        {"after a scan", join({kStart, kScan, tooMany}), Tables::Overfull},
        {"stray bytes before it", join({kStart, {0x00, 0x17}, tooMany}), Tables::Overfull},
        {"inside a comment", join({kStart, {0xFF, 0xFE, 0x01, 0x26}, tooMany}), Tables::Fit},
        {"after the end of the image", join({kStart, {0xFF, 0xD9}, tooMany}), Tables::Fit},
        {"not a JPEG", join({{'B', 'M'}, tooMany}), Tables::Fit},
        {"the start marker alone", kStart, Tables::Fit},
    };
    for (const TablesCase& c : cases)
        EXPECT_EQ(jpegHuffmanTablesFit(c.file), c.tables == Tables::Fit) << c.name;
}

TEST(JpegHuffmanTables, AThumbnailWithAnOverfullTableIsNoPicture) {
    Bytes jpeg = encodeJpeg(fake::solidPicture(16, 8, 200, 40, 40), 75);
    ASSERT_TRUE(decodePictureFile(jpeg));
    ASSERT_TRUE(jpegHuffmanTablesFit(jpeg));
    // The first table's counts for codes of 15 and 16 bits now add up to 257.
    const Bytes marker{0xFF, 0xC4};
    const auto dht = std::search(jpeg.begin(), jpeg.end(), marker.begin(), marker.end());
    ASSERT_NE(dht, jpeg.end());
    dht[2 + 2 + 1 + 14] = 2;
    dht[2 + 2 + 1 + 15] = 255;
    EXPECT_FALSE(decodePictureFile(jpeg));
}

} // namespace
} // namespace snapkin
