/*
 * Declares the Win32 implementation of WindowSystem, with one override for each window question
 * the watcher asks: the foreground window, minimized state, first child, caption length and text,
 * class name, owner, and the visible top-level windows.
 */
#pragma once
// The watcher's window questions over the ANSI window API.
#include "platform/window_system.h"

namespace snapkin::win32 {

class Win32WindowSystem : public WindowSystem {
public:
    WindowId foregroundWindow() override;
    bool isMinimized(WindowId window) override;
    WindowId firstChild(WindowId window) override;
    std::size_t captionLength(WindowId window) override;
    std::string captionText(WindowId window, std::size_t bufferChars) override;
    std::string captionUnicode(WindowId window) override;
    std::string className(WindowId window) override;
    WindowId ownerWindow(WindowId window) override;
    std::vector<WindowId> visibleTopLevelWindows() override;
};

} // namespace snapkin::win32
