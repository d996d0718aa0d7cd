#pragma once
#include "platform/desktop_windows.h"

namespace snapkin::win32 {

class Win32DesktopWindows : public DesktopWindows {
public:
    ScreenMetrics screen() override;
    WindowId findTopLevelByCaption(const std::string& caption) override;
    WindowId findOtherTopLevelByCaption(const std::string& caption, WindowId except) override;
    void restoreAndBringToFront(WindowId window) override;
};

class Win32ProgramExit : public ProgramExit {
public:
    void endAtOnce() override;
};

} // namespace snapkin::win32
