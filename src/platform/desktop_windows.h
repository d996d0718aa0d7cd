#pragma once
#include <cstdint>
#include <string>

#include "platform/window_id.h"

namespace snapkin {

struct ScreenMetrics {
    int widthPixels = 1024;
    int heightPixels = 768;
    int twipsPerPixelX = 15; // 15 with standard fonts, 12 with large fonts
    int twipsPerPixelY = 15;
};

// The screen and the other programs' top-level windows.
class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;
    virtual ScreenMetrics screen() = 0;
    // A top-level window of any class whose caption is exactly `caption`; 0 when none.
    virtual WindowId findTopLevelByCaption(const std::string& caption) = 0;
    // The same, passing over the window `except` (the program's own).
    virtual WindowId findOtherTopLevelByCaption(const std::string& caption, WindowId except) = 0;
    // Restores and shows the window normally and makes it the foreground window.
    virtual void restoreAndBringToFront(WindowId window) = 0;
};

// Ends the program at once: no further event handlers run and nothing is saved.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void endAtOnce() = 0;
};

} // namespace snapkin
