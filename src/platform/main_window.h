#pragma once
#include <cstdint>
#include <string>

#include "platform/window_id.h"

namespace snapkin {

enum class WindowState { Normal, Minimized };

// A colour as the forms write it: 0x00BBGGRR, or a system colour with the top bit set.
using FormColour = std::uint32_t;
inline constexpr FormColour kWhite = 0x00FFFFFF;
inline constexpr FormColour kRed = 0x000000FF;
inline constexpr FormColour kBlack = 0x00000000;
inline constexpr FormColour kButtonFace = 0x8000000F;
inline constexpr FormColour kHighlight = 0x8000000D;     // selected items' background
inline constexpr FormColour kHighlightText = 0x8000000E; // selected items' text
inline constexpr FormColour kHelpYellow = 0x00C0FFFF;    // both windows' help panes

// The main window as the core drives it. The Win32 layer builds it from the core's layout
// and hands its events back to the core's handlers.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    // Creates the window and its controls: hidden, normal state, no caption.
    virtual void load() = 0;
    // The window's handle; 0 before load.
    virtual WindowId handle() = 0;
    virtual void setIcon(std::uint32_t iconHandle) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() = 0;
    virtual bool isMinimized() = 0;
    // Changing the state raises the resize event, as a click on a caption button would.
    virtual void setWindowState(WindowState state) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    virtual void moveTo(int leftPixels, int topPixels) = 0;
    // Background of the picture preview box (Picture1).
    virtual void setPreviewBackground(FormColour colour) = 0;
    virtual void focusHoldfocus() = 0;
    // Puts the Disable button back to unpressed with this caption and background.
    virtual void setDisableButton(const std::string& caption, FormColour background) = 0;
    // Opens the tray popup menu at the pointer; returns when it has closed.
    virtual void openPopupMenu() = 0;
};

} // namespace snapkin
