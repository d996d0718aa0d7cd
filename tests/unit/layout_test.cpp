#include <gtest/gtest.h>

#include "shell/main_window_layout.h"
#include "shell/options_layout.h"

namespace snapkin {
namespace {

ScreenMetrics screenOf(int w, int h, int tpp) {
    return {w, h, tpp, tpp};
}

TEST(Twips, RoundToTheNearestPixelEitherSideOfZero) {
    EXPECT_EQ(twipsToPixels(4632, 15), 309); // 308.8
    EXPECT_EQ(twipsToPixels(252, 15), 17);   // 16.8
    EXPECT_EQ(twipsToPixels(7, 15), 0);
    EXPECT_EQ(twipsToPixels(8, 15), 1);
    EXPECT_EQ(twipsToPixels(6, 12), 1); // a half rounds away from zero
    EXPECT_EQ(twipsToPixels(-500, 15), -33);
    EXPECT_EQ(twipsToPixels(-500, 12), -42);
    EXPECT_EQ(twipsToPixels(1440, 0), 96); // nonsense twips per pixel counts as 15
}

TEST(MainWindowLayout, StandardFontsFifteenTwipsPerPixel) {
    const MainWindowLayout l = mainWindowLayout(screenOf(1024, 768, 15));
    EXPECT_EQ(l.clientWidth, 568);
    EXPECT_EQ(l.clientHeight, 517);
    EXPECT_EQ(l.rows[29], (PixelRect{4, 4, 309, 16}));
    EXPECT_EQ(l.rows[28].top, 21); // 312 twips
    EXPECT_EQ(l.rows[0], (PixelRect{4, 496, 309, 16}));
    EXPECT_EQ(l[MainControl::ClipboardFrame], (PixelRect{0, 0, 319, 521}));
    EXPECT_EQ(l[MainControl::HelpFrame], (PixelRect{320, 4, 243, 206}));
    EXPECT_EQ(l[MainControl::HelpTitle], (PixelRect{5, 9, 226, 19}));
    EXPECT_EQ(l[MainControl::Label1], (PixelRect{320, 216, 243, 246}));
    EXPECT_EQ(l[MainControl::Options], (PixelRect{320, 468, 77, 45}));
    EXPECT_EQ(l[MainControl::DisableBtn], (PixelRect{484, 492, 79, 21}));
    EXPECT_EQ(l[MainControl::Holdfocus], (PixelRect{-33, 619, 13, 6}));
    EXPECT_EQ(l.fontHeight, 11);
    EXPECT_EQ(l.boldFontHeight, 10);
}

TEST(MainWindowLayout, LargeFontsTwelveTwipsPerPixel) {
    const MainWindowLayout l = mainWindowLayout(screenOf(1024, 768, 12));
    EXPECT_EQ(l.clientWidth, 710);
    EXPECT_EQ(l.clientHeight, 646);
    EXPECT_EQ(l.rows[29], (PixelRect{5, 5, 386, 20}));
    EXPECT_EQ(l.rows[0], (PixelRect{5, 620, 386, 20}));
    EXPECT_EQ(l[MainControl::Help], (PixelRect{500, 615, 101, 26}));
    EXPECT_EQ(l[MainControl::Upgrades], (PixelRect{605, 585, 99, 26}));
    EXPECT_EQ(l.fontHeight, 13);
}

TEST(MainWindowLayout, RowsRunUpwardsWithTheirSixWiderSteps) {
    int wide = 0;
    for (int row = 0; row < 29; ++row) {
        const int step = clipFrameTopTwips(row) - clipFrameTopTwips(row + 1);
        EXPECT_TRUE(step == 252 || step == 264) << row;
        wide += step == 264;
    }
    EXPECT_EQ(wide, 6); // 828, 2352, 3876, 5400, 6924 and 7440
    EXPECT_EQ(clipFrameTopTwips(29), 60);
    EXPECT_EQ(clipFrameTopTwips(30), 0);
    EXPECT_EQ(clipFrameTopTwips(-1), 0);
}

TEST(MainWindowLayout, TheButtonsFitInsideTheWindow) {
    for (int tpp : {15, 12}) {
        const MainWindowLayout l = mainWindowLayout(screenOf(1024, 768, tpp));
        for (MainControl c : {MainControl::Options, MainControl::Upgrades, MainControl::Help,
                              MainControl::DisableBtn, MainControl::HelpFrame, MainControl::Find}) {
            EXPECT_LE(l[c].left + l[c].width, l.clientWidth) << tpp;
            EXPECT_LE(l[c].top + l[c].height, l.clientHeight) << tpp;
        }
    }
}

TEST(MainWindowLayout, FindStandsRightOfOptionsAboveHelpAsHighAsTheButtonsBesideIt) {
    const TwipsRect find = mainControlTwips(MainControl::Find);
    const TwipsRect options = mainControlTwips(MainControl::Options);
    const TwipsRect help = mainControlTwips(MainControl::Help);
    const TwipsRect upgrades = mainControlTwips(MainControl::Upgrades);
    EXPECT_EQ(find.top, options.top);
    EXPECT_GT(find.left, options.left + options.width);
    EXPECT_EQ(find.left, help.left);
    EXPECT_EQ(find.width, help.width);
    EXPECT_EQ(find.height, help.height);
    EXPECT_EQ(find.height, upgrades.height);
    EXPECT_LT(find.top + find.height, help.top);
    EXPECT_LT(find.left + find.width, upgrades.left);
}

TEST(ScreenSize, TheWindowMustFitAtTheScreensTwipsPerPixel) {
    struct Case {
        int w, h, tpp;
        bool fits;
    };
    const Case cases[] = {
        {.w = 640, .h = 480, .tpp = 15, .fits = false},
        {.w = 800, .h = 600, .tpp = 12, .fits = false},
        {.w = 800, .h = 600, .tpp = 15, .fits = true},
        {.w = 1024, .h = 768, .tpp = 12, .fits = true},
        {.w = 568, .h = 517, .tpp = 15, .fits = true},
        {.w = 567, .h = 517, .tpp = 15, .fits = false},
        {.w = 568, .h = 516, .tpp = 15, .fits = false},
        {.w = 0, .h = 0, .tpp = 15, .fits = false},
        {.w = 1024, .h = 768, .tpp = 0, .fits = false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainWindowFitsScreen(screenOf(c.w, c.h, c.tpp)), c.fits)
            << c.w << "x" << c.h << "@" << c.tpp;
}

TEST(ScreenSize, CentredPositionKeepsEqualMarginsInTwips) {
    EXPECT_EQ(centredOnScreen(8520, 7752, screenOf(1024, 768, 15)), (PixelPoint{228, 126}));
    EXPECT_EQ(centredOnScreen(8520, 7752, screenOf(1024, 768, 12)), (PixelPoint{157, 61}));
    EXPECT_EQ(centredOnScreen(8520, 7752, screenOf(568, 517, 15)), (PixelPoint{0, 0}));
}

} // namespace
TEST(OptionsLayout, OptionsFillTheirFrameInOrderAndLongerCaptionsGetMoreRoom) {
    for (const OptionRow& row : optionRows()) {
        SCOPED_TRACE(row.caption);
        int right = 0;
        for (int i = 0; i < row.count; ++i) {
            const TwipsRect r = optionTwips(row, i);
            EXPECT_GT(r.left, right) << "a gap before option " << i;
            right = r.left + r.width;
            // About 90 twips a character in the dialog font, and room for the button's edges.
            EXPECT_GE(r.width, 90 * static_cast<int>(row.options[i].second.size()) + 120) << i;
        }
        EXPECT_LE(right, row.frame.width - 90) << "inside the frame";
        EXPECT_GE(right, row.frame.width - 110) << "across the whole frame";
    }
}

} // namespace snapkin
