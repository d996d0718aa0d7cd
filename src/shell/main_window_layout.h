#pragma once
#include <array>

#include "shell/twips.h"

namespace snapkin {

// The main window's size in twips. The controls fill exactly this area, so the Win32 layer
// makes it the client area; the screen-size test compares it with the screen.
inline constexpr int kMainWindowWidthTwips = 8520;
inline constexpr int kMainWindowHeightTwips = 7752;

inline constexpr int kRowCount = 30;

// The main window's controls. The rows and CopyButton lie in ClipboardFrame, the two help
// labels in HelpFrame; their places are relative to those boxes.
enum class MainControl {
    ClipboardFrame,
    HelpFrame,
    HelpTitle, // HelpLabel(0)
    HelpBody,  // HelpLabel(1)
    Label1,
    Picture1,
    Options,  // Mainmenu(0)
    Upgrades, // Mainmenu(2)
    Help,     // Mainmenu(3)
    DisableBtn,
    Holdfocus,
    CopyButton,
    Find, // Mainmenu(1)
};
inline constexpr int kMainControlCount = static_cast<int>(MainControl::Find) + 1;

TwipsRect mainControlTwips(MainControl control);
// ClipFrame(row): row 29 at the top, row 0 at the bottom.
int clipFrameTopTwips(int row);
TwipsRect clipFrameTwips(int row);

struct MainWindowLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    std::array<PixelRect, kMainControlCount> controls{};
    std::array<PixelRect, kRowCount> rows{};
    int fontHeight = 0;     // "MS Sans Serif" 8 points
    int boldFontHeight = 0; // "MS Sans Serif" 7.8 points bold, the help title
    const PixelRect& operator[](MainControl c) const {
        return controls[static_cast<std::size_t>(c)];
    }
};

MainWindowLayout mainWindowLayout(const ScreenMetrics& screen);

// False when the window is wider or taller than the screen.
bool mainWindowFitsScreen(const ScreenMetrics& screen);

struct PixelPoint {
    int left = 0;
    int top = 0;
    bool operator==(const PixelPoint&) const = default;
};
// Where a window of this size in twips stands centred on the screen.
PixelPoint centredOnScreen(int widthTwips, int heightTwips, const ScreenMetrics& screen);

} // namespace snapkin
