/*
 * Shows the notice text in a topmost tool window at the lower right of the work area; the window
 * never activates. show creates the window and its single static label the first time it is
 * called, then sets the text as UTF-16 and shows the window without taking focus. The close box
 * only hides the window, so later notices reuse the same window and label; the destructor destroys
 * them.
 */
#include "win32/notice_window.h"

#include "win32/utf16.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

// Outer size in pixels, caption included; the label fills the client area less kMargin on each
// side.
constexpr int kWidth = 380;
constexpr int kHeight = 150;
constexpr int kMargin = 10;

} // namespace

Win32NoticeWindow::~Win32NoticeWindow() {
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Win32NoticeWindow::proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Hiding it instead of letting DefWindowProcW destroy it keeps window_ valid for the next
    // show.
    if (msg == WM_CLOSE) {
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    }
    // A click on the notice leaves the focus where the user types.
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool Win32NoticeWindow::create() {
    registerClass(instance_, kClassName, proc, buttonFaceBackground());
    RECT work = {0, 0, 800, 600};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Placed kMargin pixels in from the right and bottom edges of the work area, so it stays clear
    // of the taskbar.
    window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClassName,
                              kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              work.right - kWidth - kMargin, work.bottom - kHeight - kMargin,
                              kWidth, kHeight, nullptr, nullptr, instance_, nullptr);
    if (!window_) return false;
    RECT client = {};
    GetClientRect(window_, &client);
    text_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, kMargin, kMargin,
                            client.right - 2 * kMargin, client.bottom - 2 * kMargin, window_,
                            nullptr, instance_, nullptr);
    // The stock GUI font is used, not the static control's default system font.
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return text_ != nullptr;
}

void Win32NoticeWindow::show(const std::string& text) {
    // Creates the window on first use; if creation fails, the notice is dropped.
    if (!window_ && !create()) return;
    SetWindowTextW(text_, toUtf16(text).c_str());
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // Raised to the top of the topmost band each time it is shown, again without activating it.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace snapkin::win32
