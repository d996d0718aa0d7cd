// Entry point of the Win32 program.
#include <windows.h>

#include "shell/program.h"
#include "shell/startup.h"
#include "win32/win32_platform.h"
#include "win32/win32_shell.h"

using namespace snapkin;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    win32::Win32Platform system;
    Program program;
    win32::Win32Shell shell(program, instance);
    program.platform = system.platform();
    shell.fill(program.platform);

    if (startUp(program, win32::programFolder()) == StartUpOutcome::EndAtOnce)
        program.platform.exit->endAtOnce();
    return shell.pump.run();
}
