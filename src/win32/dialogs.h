#pragma once
#include <windows.h>

#include "platform/dialogs.h"

namespace snapkin {
struct Program;
}

namespace snapkin::win32 {

class MessagePump;
class Win32MainWindow;
class Win32Pictures;

class Win32Dialogs : public Dialogs {
public:
    Win32Dialogs(Program& program, HINSTANCE instance, MessagePump& pump,
                 Win32MainWindow& mainWindow, Win32Pictures& pictures)
        : program_(program), instance_(instance), pump_(pump), mainWindow_(mainWindow),
          pictures_(pictures) {}
    void showScreenResNotice() override;
    void showAboutBox() override;
    void showOptionsDialog() override;

private:
    Program& program_;
    HINSTANCE instance_;
    MessagePump& pump_;
    Win32MainWindow& mainWindow_;
    Win32Pictures& pictures_;
};

} // namespace snapkin::win32
