#pragma once
#include <array>
#include <string_view>

#include "shell/form_text.h"

namespace snapkin {

struct Program;

// AboutForm: no title bar, light green, with a link to the maker's upgrades page.
inline constexpr int kAboutWidthTwips = 3468;
inline constexpr int kAboutHeightTwips = 3072;
inline constexpr FormColour kAboutBackground = 0x00C0FFC0; // RGB 192, 255, 192
inline constexpr FormColour kLinkColour = 0x00FF0000;      // blue

inline constexpr std::string_view kUpgradesAddress = "http://www.tolvane.example/upgrades.htm";
inline constexpr std::string_view kUpgradesShown = "www.tolvane.example/upgrades.htm";

// The panel holds the two icons and the labels; their places are relative to it.
inline constexpr TwipsRect kAboutPanel{60, 60, 3348, 2340};
inline constexpr int kAboutIconInset = 72; // from the panel's top and side edges
inline constexpr int kAboutIconPixels = 32;

inline constexpr std::array<FormLabel, 3> kAboutLabels{{
    {{600, 180, 2148, 360}, "Snapkin!", 120, true, true}, // between the two icons
    {{0, 612, 3348, 252}, "Version " SNAPKIN_VERSION, 78, true, true},
    {{180, 1008, 2988, 720},
     "Snapkin upgrades are free. Click the link below to check you have the latest version.",
     80,
     false,
     true},
}};
inline constexpr FormLabel kAboutLink{{0, 1836, 3348, 252}, kUpgradesShown, 80, false, true,
                                      kLinkColour};

inline constexpr std::string_view kAboutCloseText = "Close";
inline constexpr TwipsRect kAboutCloseButton{540, 2484, 2244, 408};

// The link was clicked: the page opens in the browser; the box then closes itself.
void aboutLinkClicked(Program& program);

} // namespace snapkin
