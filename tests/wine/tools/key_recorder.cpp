// A window that writes down the keys it receives, for the Wine tests: "key VK" per key press
// on standard output, flushed at once. Its caption is "Key Recorder"; it ends when closed.
#include <windows.h>

#include <cstdio>

#include "tool_support.h"
#include "win32/message_pump.h"

namespace {

LRESULT CALLBACK recorderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        std::printf("key %u\n", static_cast<unsigned>(wp));
        std::fflush(stdout);
        return 0;
    default:
        return tool::endingWindowProc(hwnd, msg, wp, lp);
    }
}

} // namespace

int main() {
    if (!tool::plainWindow("KeyRecorder", recorderProc, "Key Recorder", 300, 200)) return 1;
    tool::say("ready");
    return snapkin::win32::MessagePump().run();
}
