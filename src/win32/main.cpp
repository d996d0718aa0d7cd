// Entry point of the Win32 program.
#include <windows.h>

#include "program.h"
#include "shell/startup.h"
#include "win32/win32_desktop.h"

using namespace snapkin;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Program program;
    win32::Win32Desktop desktop(program, instance);
    if (desktop.timing) desktop.timing->mark("winmain");
    desktop.wire(program);
    // Without its hooks the program would snap and paste unguarded: say so and end instead.
    if (!desktop.startHooks()) {
        MessageBoxA(nullptr, "Snapkin could not install its keyboard and mouse hooks and ends.",
                    "Snapkin", MB_OK | MB_ICONERROR);
        return 1;
    }
    if (desktop.timing) desktop.timing->mark("hooks");

    if (startUp(program, win32::programFolder()) == StartUpOutcome::EndAtOnce)
        program.platform.exit->endAtOnce();
    return desktop.shell.pump.run();
}
