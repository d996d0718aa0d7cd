/*
 * Checks how a picture is placed in the viewer frame, in twips. FitPicture shrinks a picture that
 * is larger than the frame's inner size, keeping its proportions, and centres it. It leaves a
 * smaller picture at its natural size, centred, and turns stretch on for the shown image.
 * FitToThumbnailBox does the same against a fixed box whose size depends on twips per pixel, and
 * the caller runs it only for pictures that exceed that box. Each case loads a solid picture into
 * a fresh Viewer, runs the fit and compares the rectangle within 0.01 twips.
 */
#include <gtest/gtest.h>

#include <memory>

#include "picture/fit_picture.h"
#include "picture/thumbnail.h"
#include "picture_fixtures.h"
#include "program_on_fake_desktop.h"

namespace snapkin {
namespace {

struct Placed {
    double left, top, width, height;
};

struct FitCase {
    const char* name;
    int pixelsWide, pixelsHigh;
    Placed expected;
};

// Picture1's inner size here is 3600 x 3660 twips, 240 x 244 pixels at 15 twips per pixel.
const FitCase kFitCases[] = {
    {"smaller keeps its size, centred", 100, 50, {1050, 1455, 1500, 750}},
    {"wider shrinks to the width, centred in height", 400, 100, {0, 1380, 3600, 900}},
    {"taller shrinks to the height, centred in width", 100, 400, {1342.5, 0, 915, 3660}},
    {"wider and taller ends within both", 600, 1000, {702, 0, 2196, 3660}},
    {"exactly as wide is not scaled", 240, 100, {0, 1080, 3600, 1500}},
    {"exactly the frame's size", 240, 244, {0, 0, 3600, 3660}},
};

struct Viewer : fake::ProgramOnFakeDesktop {
    // Every FitPicture case below is measured against this inner size, except the one that makes
    // it unreadable so the outer size is used instead.
    Viewer() { desktop.preview.inner = {3600, 3660}; }
    void putPicture(int w, int h) {
        // Cleared before loading so that the stretch check in the fit test can only pass if
        // FitPicture turns stretch on.
        program.viewer.image1.stretch = false;
        setImagePicture(program,
                        std::make_shared<const Picture>(fake::solidPicture(w, h, 1, 2, 3)));
    }
};

void expectPlaced(const ImageControl& image, const Placed& expected) {
    EXPECT_NEAR(image.left, expected.left, 0.01);
    EXPECT_NEAR(image.top, expected.top, 0.01);
    EXPECT_NEAR(image.width, expected.width, 0.01);
    EXPECT_NEAR(image.height, expected.height, 0.01);
}

TEST(FitPicture, ShrinksKeepingProportionsAndCentres) {
    // For the wider case, 400 x 100 pixels is 6000 x 1500 twips. The width ratio 3600 / 6000 = 0.6
    // gives 3600 x 900, and the top is (3660 - 900) / 2 = 1380.
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.name);
        Viewer v;
        v.putPicture(c.pixelsWide, c.pixelsHigh);
        FitPicture(v.program);
        const ImageControl& shown = v.desktop.preview.shown;
        expectPlaced(shown, c.expected);
        EXPECT_TRUE(shown.visible);
        EXPECT_TRUE(shown.stretch);
    }
}

TEST(FitPicture, UsesTheOuterSizeWhenTheInnerCannotBeRead) {
    Viewer v;
    v.desktop.preview.innerSizeFails = true;
    // With the inner size unreadable, the 3000 x 3000 outer size is the frame. 6000 x 1500 twips
    // scale by 0.5 to 3000 x 750, centred at top (3000 - 750) / 2 = 1125.
    v.desktop.preview.outer = {3000, 3000};
    v.putPicture(400, 100);
    FitPicture(v.program);
    expectPlaced(v.desktop.preview.shown, {0, 1125, 3000, 750});
}

TEST(FitPicture, RefitsFromTheNaturalSizeEachTime) {
    Viewer v;
    v.putPicture(400, 100);
    FitPicture(v.program);
    // The second call must start from the natural 6000 x 1500 twips again, not from the 3600 x 900
    // the first call left, so both calls give the same placement.
    FitPicture(v.program);
    expectPlaced(v.desktop.preview.shown, {0, 1380, 3600, 900});
}

TEST(ThumbnailBox, IsEnlargedOnlyAtFifteenTwipsPerPixel) {
    // Only 15 twips per pixel gets the larger box; 12 and 10 both get 3645 x 3705.
    EXPECT_EQ(thumbnailBox(15), (TwipsSize{4556, 4631}));
    EXPECT_EQ(thumbnailBox(12), (TwipsSize{3645, 3705}));
    EXPECT_EQ(thumbnailBox(10), (TwipsSize{3645, 3705}));
}

struct BoxCase {
    const char* name;
    int twipsPerPixel;
    int pixelsWide, pixelsHigh;
    Placed expected;
};

// The box is 4556 x 4631 twips at 15 twips per pixel, 3645 x 3705 at any other.
const BoxCase kBoxCases[] = {
    {"smaller than the box keeps its natural size", 15, 100, 50, {0, 0, 1500, 750}},
    {"four times as wide as the box and as high", 15, 1215, 309, {0, 1736.16, 4556, 1158.69}},
    {"taller shrinks to the height, centred", 15, 100, 1000, {2046.45, 0, 463.1, 4631}},
    {"exactly as wide is not scaled", 5, 729, 100, {0, 0, 3645, 500}},
};

TEST(FitToThumbnailBox, ScalesOnlyWhatExceedsTheBox) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.name);
        Viewer v;
        // Both axes take the case's value, which the conversion from pixels to twips follows: at
        // 5, 729 pixels become 3645 twips.
        v.desktop.shell.desktop.metrics.twipsPerPixelX = c.twipsPerPixel;
        v.desktop.shell.desktop.metrics.twipsPerPixelY = c.twipsPerPixel;
        v.putPicture(c.pixelsWide, c.pixelsHigh);
        const TwipsSize box = thumbnailBox(c.twipsPerPixel);
        // The test makes the caller's check itself, so small and exactly-as-wide pictures stay at
        // 0, 0 with their natural size. At 15 twips per pixel, 1215 x 309 pixels is 18225 x 4635
        // twips. Scaling by 4556 / 18225 gives a height of about 1158.69, centred at (4631 -
        // 1158.69) / 2, about 1736.16.
        if (v.program.viewer.image1.width > box.width ||
            v.program.viewer.image1.height > box.height)
            FitToThumbnailBox(v.program);
        expectPlaced(v.program.viewer.image1, c.expected);
    }
}

} // namespace
} // namespace snapkin
