#include "shell/main_window_layout.h"

namespace snapkin {

TwipsRect mainControlTwips(MainControl control) {
    switch (control) {
    case MainControl::ClipboardFrame:
        return {0, 0, 4788, 7812};
    case MainControl::HelpFrame:
        return {4800, 60, 3648, 3096};
    case MainControl::HelpTitle:
        return {72, 132, 3384, 288};
    case MainControl::HelpBody:
        return {72, 504, 3324, 2520};
    case MainControl::Label1:
        return {4800, 3240, 3648, 3684};
    case MainControl::Picture1:
        return {4800, 3240, 3648, 3684};
    case MainControl::Options:
        return {4800, 7020, 1152, 672};
    case MainControl::Upgrades:
        return {7260, 7020, 1190, 312};
    case MainControl::Help:
        return {6000, 7380, 1212, 312};
    case MainControl::DisableBtn:
        return {7260, 7380, 1190, 312};
    case MainControl::Holdfocus:
        return {-500, 9285, 192, 84};
    // Hidden until a row is selected, which also places it.
    case MainControl::CopyButton:
        return {3185, 0, 1512, 240};
    // Right of Options and above Help, as wide and as high as Help.
    case MainControl::Find:
        return {6000, 7020, 1212, 312};
    }
    return {};
}

int clipFrameTopTwips(int row) {
    // The pitch is 252 twips with six steps of 264.
    static constexpr std::array<int, kRowCount> tops{
        7440, 7176, 6924, 6660, 6408, 6156, 5904, 5652, 5400, 5136, 4884, 4632, 4380, 4128, 3876,
        3612, 3360, 3108, 2856, 2604, 2352, 2088, 1836, 1584, 1332, 1080, 828,  564,  312,  60};
    if (row < 0 || row >= kRowCount) return 0;
    return tops[static_cast<std::size_t>(row)];
}

TwipsRect clipFrameTwips(int row) {
    return {60, clipFrameTopTwips(row), 4632, 240};
}

MainWindowLayout mainWindowLayout(const ScreenMetrics& screen) {
    MainWindowLayout layout;
    layout.clientWidth = twipsToPixels(kMainWindowWidthTwips, screen.twipsPerPixelX);
    layout.clientHeight = twipsToPixels(kMainWindowHeightTwips, screen.twipsPerPixelY);
    for (int i = 0; i < kMainControlCount; ++i)
        layout.controls[static_cast<std::size_t>(i)] =
            toPixels(mainControlTwips(static_cast<MainControl>(i)), screen);
    for (int row = 0; row < kRowCount; ++row)
        layout.rows[static_cast<std::size_t>(row)] = toPixels(clipFrameTwips(row), screen);
    layout.fontHeight = fontPixelHeight(80, screen);
    layout.boldFontHeight = fontPixelHeight(78, screen);
    return layout;
}

bool mainWindowFitsScreen(const ScreenMetrics& s) {
    const long long screenWidth = static_cast<long long>(s.widthPixels) * s.twipsPerPixelX;
    const long long screenHeight = static_cast<long long>(s.heightPixels) * s.twipsPerPixelY;
    return kMainWindowWidthTwips <= screenWidth && kMainWindowHeightTwips <= screenHeight;
}

PixelPoint centredOnScreen(int widthTwips, int heightTwips, const ScreenMetrics& s) {
    const long long left = static_cast<long long>(s.widthPixels) * s.twipsPerPixelX - widthTwips;
    const long long top = static_cast<long long>(s.heightPixels) * s.twipsPerPixelY - heightTwips;
    return {twipsToPixels(static_cast<int>(left / 2), s.twipsPerPixelX),
            twipsToPixels(static_cast<int>(top / 2), s.twipsPerPixelY)};
}

} // namespace snapkin
