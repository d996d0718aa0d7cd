// What a restart of the Windows shell does to a program's tray icon, from outside it.
//   shell_restart delete-icon CAPTION ID   deletes icon ID of the top-level window with exactly
//                                          this caption from the notification area, as a
//                                          shell that restarts loses it: "deleted 1" or
//                                          "deleted 0"
//   shell_restart announce                 broadcasts the registered "TaskbarCreated" message,
//                                          as the restarted shell does: "announced"
// Exit code 0 when done, 1 when the window or the icon was not there, 2 on bad arguments.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string verb = argv[1];
    if (verb == "delete-icon" && argc == 4) {
        HWND window = FindWindowA(nullptr, argv[2]);
        if (!window) return 1;
        NOTIFYICONDATAA data = {};
        data.cbSize = NOTIFYICONDATAA_V1_SIZE;
        data.hWnd = window;
        data.uID = static_cast<UINT>(std::atoi(argv[3]));
        const bool deleted = Shell_NotifyIconA(NIM_DELETE, &data) != FALSE;
        std::printf("deleted %d\n", deleted ? 1 : 0);
        return deleted ? 0 : 1;
    }
    if (verb == "announce" && argc == 2) {
        const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
        if (!taskbarCreated || !SendNotifyMessageA(HWND_BROADCAST, taskbarCreated, 0, 0)) return 1;
        std::printf("announced\n");
        return 0;
    }
    return 2;
}
