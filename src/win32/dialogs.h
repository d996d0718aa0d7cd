#pragma once
#include <windows.h>

#include <memory>

#include "platform/dialogs.h"

namespace snapkin {
struct Program;
}

namespace snapkin::win32 {

class MessagePump;
class Win32MainWindow;
class Win32Pictures;
class Win32FindWindow;

class Win32Dialogs : public Dialogs {
public:
    Win32Dialogs(Program& program, HINSTANCE instance, MessagePump& pump,
                 Win32MainWindow& mainWindow, Win32Pictures& pictures);
    ~Win32Dialogs() override;
    void showScreenResNotice() override;
    void showAboutBox() override;
    void showOptionsDialog() override;
    void showFindWindow() override;

private:
    Program& program_;
    HINSTANCE instance_;
    MessagePump& pump_;
    Win32MainWindow& mainWindow_;
    Win32Pictures& pictures_;
    std::unique_ptr<Win32FindWindow> find_;
};

} // namespace snapkin::win32
