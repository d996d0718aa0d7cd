/*
 * Tests the picture routines through a program on a fake desktop: converting a bitmap file to JPEG
 * in place, loading a bitmap from the clipboard into the viewer's image1, and writing a fitted
 * JPEG thumbnail. Failing inputs must leave the original file unchanged and show exactly one
 * message, whose second part reads "Error encountered!". Helpers patch fields of generated bitmap
 * files by their byte offsets to build broken inputs; the fixture gives each case a fresh folder
 * and program.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "picture/fit_picture.h"
#include "picture/picture_codecs.h"
#include "picture/thumbnail.h"
#include "picture_fixtures.h"
#include "program_on_fake_desktop.h"

namespace snapkin {
namespace {

bool isJpeg(const Bytes& b) {
    // A JPEG file starts with the bytes FF D8.
    return b.size() > 4 && b[0] == 0xFF && b[1] == 0xD8;
}

// messages() holds each shown message as a pair; tests check the first part for the text and the
// second for "Error encountered!".
struct Thumbnails : fake::ProgramOnFakeDesktop {
    std::string path(const std::string& name) const { return folder.file(name); }
    const auto& messages() const { return desktop.messages.shown; }
};

TEST(ConvertBmpToJpeg, ConvertsEveryDepthInPlaceKeepingTheSize) {
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        Thumbnails t;
        t.folder.write("Test.tmb", fake::makeBmpFile(37, 21, bits));
        // The same path serves as source and target; the conversion must replace the file and
        // leave no "Test.tmb.new" behind.
        ConvertBmpToJpeg(t.program, t.path("Test.tmb"), t.path("Test.tmb"));
        const Bytes result = t.folder.read("Test.tmb");
        ASSERT_TRUE(isJpeg(result));
        const std::optional<Picture> decoded = decodePictureFile(result);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 37);
        EXPECT_EQ(decoded->height, 21);
        EXPECT_TRUE(t.messages().empty());
        EXPECT_FALSE(t.folder.exists("Test.tmb.new"));
    }
}

TEST(ConvertBmpToJpeg, KeepsTheColoursOfAPalettePicture) {
    Thumbnails t;
    t.folder.write("a.bmp", fake::makeBmpFile(16, 16, 1));
    const std::optional<Picture> bitmap = decodePictureFile(t.folder.read("a.bmp"));
    ConvertBmpToJpeg(t.program, t.path("a.bmp"), t.path("a.bmp"));
    const std::optional<Picture> jpeg = decodePictureFile(t.folder.read("a.bmp"));
    ASSERT_TRUE(bitmap && jpeg);
    // The middle of the top left block has table entry 0 (green), of the next one entry 1
    // (blue and dark red).
    for (int x : {4, 12}) {
        // Pixel (x, 4) in a 16-wide picture with three bytes each: x = 4 gives offset 204, x = 12
        // gives 228; JPEG loss is allowed 40 per channel.
        const auto at = static_cast<std::size_t>((4 * 16 + x) * 3);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(jpeg->rgb[at + c], bitmap->rgb[at + c], 40);
    }
}

struct Failure {
    const char* name;
    Bytes file;
    const char* message;
};

Bytes truncated(Bytes b, std::size_t keep) {
    b.resize(keep);
    return b;
}
// In the standard BMP file layout, width sits at byte 18 and height at byte 22, each a 32-bit
// value.
Bytes withSize(Bytes b, std::int32_t width, std::int32_t height) {
    Bytes w, h;
    putI32(w, width);
    putI32(h, height);
    std::copy(w.begin(), w.end(), b.begin() + 18);
    std::copy(h.begin(), h.end(), b.begin() + 22);
    return b;
}

// The compression field sits at byte 30 of a BMP file.
Bytes withCompression(Bytes b, std::uint32_t compression) {
    Bytes c;
    putI32(c, static_cast<std::int32_t>(compression));
    std::copy(c.begin(), c.end(), b.begin() + 30);
    return b;
}

TEST(ConvertBmpToJpeg, ReportsFailuresAndLeavesTheBitmap) {
    // A zero height is reported like a missing file, and an oversized picture as lack of memory
    // before any pixels are read.
    const Failure failures[] = {
        {"no bitmap at all", Bytes{'h', 'e', 'l', 'l', 'o'}, "Cannot find file"},
        {"a zero height", withSize(fake::makeBmpFile(8, 8, 24), 8, 0), "Cannot find file"},
        {"too big to hold", withSize(fake::makeBmpFile(8, 8, 24), 100000, 100000),
         "Not enough memory"},
        {"pixels cut short", truncated(fake::makeBmpFile(64, 64, 24), 200), "Cannot load file"},
        {"run-length compressed", withCompression(fake::makeBmpFile(8, 8, 8), 1),
         "Cannot load file"},
        // Found by fuzzing: the reader took it for uncompressed pixels, rows past the end black.
        {"a compression with the top bit set",
         withCompression(truncated(fake::makeBmpFile(8, 64, 24), 200), 0xC0000000),
         "Cannot load file"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        Thumbnails t;
        t.folder.write("Test.tmb", f.file);
        ConvertBmpToJpeg(t.program, t.path("Test.tmb"), t.path("Test.tmb"));
        EXPECT_EQ(t.folder.read("Test.tmb"), f.file);
        ASSERT_EQ(t.messages().size(), 1u);
        EXPECT_EQ(t.messages()[0].first, f.message);
        EXPECT_EQ(t.messages()[0].second, "Error encountered!");
    }
}

// Found by fuzzing: JPEG sizes are 16-bit, and the writer wrote a broken file in its place.
TEST(ConvertBmpToJpeg, APictureTooTallForAJpegStaysABitmap) {
    Thumbnails t;
    // A picture 65536 pixels high cannot be a JPEG, so the bitmap is left as it was.
    const Bytes bitmap = fake::makeBmpFile(1, 65536, 1);
    t.folder.write("Test.tmb", bitmap);
    ConvertBmpToJpeg(t.program, t.path("Test.tmb"), t.path("Test.tmb"));
    EXPECT_EQ(t.folder.read("Test.tmb"), bitmap);
    EXPECT_FALSE(t.folder.exists("Test.tmb.new"));
    // 65536 along one side gives an empty encoding, 65535 does not: the limit lies in encodeJpeg
    // itself.
    EXPECT_TRUE(encodeJpeg(fake::solidPicture(65536, 1, 1, 2, 3), 75).empty());
    EXPECT_FALSE(encodeJpeg(fake::solidPicture(65535, 1, 1, 2, 3), 75).empty());
}

TEST(ConvertBmpToJpeg, AMissingFileIsNotCreated) {
    Thumbnails t;
    // Converting a missing file reports it and creates nothing at that path.
    ConvertBmpToJpeg(t.program, t.path("Test.tmb"), t.path("Test.tmb"));
    EXPECT_FALSE(t.folder.exists("Test.tmb"));
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0].first, "Cannot find file");
}

TEST(LoadClipboardPicture, LoadsTheBitmapAtItsNaturalSize) {
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        Thumbnails t;
        t.desktop.clipboard.otherProgramCopies({{kFormatDib, fake::makeDib(40, 30, bits)}});
        ASSERT_TRUE(LoadClipboardPicture(t.program));
        const ImageControl& image = t.program.viewer.image1;
        ASSERT_TRUE(image.picture);
        EXPECT_EQ(image.picture->width, 40);
        EXPECT_EQ(image.picture->height, 30);
        // The image control is sized in twips at 15 per pixel: 40 x 30 pixels become 600 x 450,
        // with no stretching.
        EXPECT_EQ(image.width, 600);
        EXPECT_EQ(image.height, 450);
        EXPECT_FALSE(image.stretch);
        EXPECT_FALSE(t.desktop.clipboard.isOpen());
    }
}

TEST(LoadClipboardPicture, FailsWhileTheClipboardIsHeldOrHasNoBitmap) {
    Thumbnails t;
    t.desktop.clipboard.otherProgramCopies({{kFormatDib, fake::makeDib(4, 4, 24)}});
    // Only the first open fails, so a second load of the same clipboard succeeds.
    t.desktop.clipboard.failOpens = 1;
    EXPECT_FALSE(LoadClipboardPicture(t.program));
    EXPECT_TRUE(LoadClipboardPicture(t.program));

    t.desktop.clipboard.otherProgramCopies({{kFormatText, Bytes{'a', 0}}});
    EXPECT_FALSE(LoadClipboardPicture(t.program));
    // A DIB of three bytes is too short to be a bitmap and fails like text; the clipboard is
    // closed after every attempt.
    t.desktop.clipboard.otherProgramCopies({{kFormatDib, Bytes{40, 0, 0}}});
    EXPECT_FALSE(LoadClipboardPicture(t.program));
    EXPECT_FALSE(t.desktop.clipboard.isOpen());
}

struct ThumbnailCase {
    const char* name;
    int pixelsWide, pixelsHigh;
    int thumbWide, thumbHigh; // pixels at 15 twips per pixel, box 4556 x 4631 twips
};

TEST(MakeThumbnail, WritesAJpegOfTheFittedPictureAndShowsIt) {
    // The box is 4556 x 4631 twips, about 303.7 x 308.7 pixels, rounded to 304 x 309; 1215 x 309
    // is fitted to 304 wide and 309 x 304 / 1215 = 77.3 rounds to 77, while 100 x 1000 gives 309
    // high and 30.9 rounds to 31.
    const ThumbnailCase cases[] = {
        {"smaller than the box keeps its size", 120, 80, 120, 80},
        {"four times as wide as the box", 1215, 309, 304, 77},
        {"taller than the box", 100, 1000, 31, 309},
    };
    for (const ThumbnailCase& c : cases) {
        SCOPED_TRACE(c.name);
        Thumbnails t;
        t.desktop.clipboard.otherProgramCopies(
            {{kFormatDib, fake::makeDib(c.pixelsWide, c.pixelsHigh, 24)}});
        ASSERT_TRUE(LoadClipboardPicture(t.program));
        MakeThumbnail(t.program, t.path("Test.tmb"));
        const Bytes file = t.folder.read("Test.tmb");
        ASSERT_TRUE(isJpeg(file));
        const std::optional<Picture> thumb = decodePictureFile(file);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->width, c.thumbWide);
        EXPECT_EQ(thumb->height, c.thumbHigh);
        // Image1 shows the thumbnail at its natural size.
        const ImageControl& image = t.program.viewer.image1;
        ASSERT_TRUE(image.picture);
        EXPECT_EQ(image.picture->width, c.thumbWide);
        EXPECT_EQ(image.width, c.thumbWide * 15);
    }
}

TEST(MakeThumbnail, AFileThatCannotBeWrittenLeavesTheProgramGoing) {
    Thumbnails t;
    t.desktop.clipboard.otherProgramCopies({{kFormatDib, fake::makeDib(10, 10, 24)}});
    ASSERT_TRUE(LoadClipboardPicture(t.program));
    // Writing into a missing folder fails without a file and without a message.
    MakeThumbnail(t.program, t.path("missing-folder/Test.tmb"));
    EXPECT_FALSE(t.folder.exists("missing-folder/Test.tmb"));
    EXPECT_TRUE(t.messages().empty());
}

TEST(MakeThumbnail, AThumbnailLoadsWithTheDescriptionBehindIt) {
    Thumbnails t;
    t.desktop.clipboard.otherProgramCopies({{kFormatDib, fake::makeDib(50, 20, 8)}});
    ASSERT_TRUE(LoadClipboardPicture(t.program));
    MakeThumbnail(t.program, t.path("Test.tmb"));
    Bytes file = t.folder.read("Test.tmb");
    const std::string description(50, 'd');
    // Bytes appended after the JPEG's end must not stop it from decoding at its own size.
    file.insert(file.end(), description.begin(), description.end());
    const std::optional<Picture> picture = decodePictureFile(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 50);
}

} // namespace
} // namespace snapkin
