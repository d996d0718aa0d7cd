#pragma once
#include <array>

#include "shell/form_text.h"

namespace snapkin {

// ScreenResForm: shown instead of the program when the main window does not fit the screen.
inline constexpr std::string_view kNoticeCaption = " Snapkin!";
inline constexpr int kNoticeWidthTwips = 5520;
inline constexpr int kNoticeHeightTwips = 2700;

inline constexpr std::array<FormLabel, 7> kNoticeLabels{{
    {{0, 72, 5520, 252}, "Snapkin! requires a minimum screen resolution of:-", 78, true, true},
    {{0, 324, 5520, 252}, "800 * 600  -  if you are using standard fonts", 78, true, true},
    {{0, 540, 5520, 252}, "or", 78, true, true},
    {{0, 828, 5520, 252}, "1024 * 768 -  if you are using large fonts", 78, true, true},
    {{120, 1188, 5280, 252},
     "You can change your screen resolution from the Windows Control Panel."},
    {{120, 1476, 5280, 252}, "Locate \"Display\" and click the \"Settings\" tab."},
    {{120, 1764, 5280, 252}, "Select a suitable screen resolution then re-start Snapkin!"},
}};

inline constexpr std::string_view kNoticeCloseText = "Close";
inline constexpr TwipsRect kNoticeCloseButton{2304, 2160, 948, 444};

} // namespace snapkin
