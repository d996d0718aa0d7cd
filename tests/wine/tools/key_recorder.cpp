// A window that writes down the keys it receives, for the Wine tests: "key VK" per key press
// on standard output, flushed at once. Its caption is "Key Recorder"; it ends when closed.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK recorderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        std::printf("key %u\n", static_cast<unsigned>(wp));
        std::fflush(stdout);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

} // namespace

int main() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = recorderProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "KeyRecorder";
    RegisterClassA(&wc);
    CreateWindowExA(0, "KeyRecorder", "Key Recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                    200, nullptr, nullptr, instance, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
