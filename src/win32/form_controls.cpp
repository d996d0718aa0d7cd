#include "win32/form_controls.h"

#include <string>

#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

constexpr const char* kFrameClass = "SnapkinFrame";
constexpr const char* kIconBoxClass = "SnapkinIconBox";

void paintFrame(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    RECT border = r;
    border.top = tm.tmHeight / 2;
    DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
    char caption[128];
    const int n = GetWindowTextA(hwnd, caption, sizeof caption);
    if (n > 0) {
        // The caption sits on the border line with a blank either side.
        const std::string shown = " " + std::string(caption, static_cast<std::size_t>(n)) + " ";
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkMode(dc, OPAQUE);
        TextOutA(dc, 6, 0, shown.c_str(), static_cast<int>(shown.size()));
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        paintFrame(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        return SendMessageA(GetParent(hwnd), msg, wp, lp);
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

LRESULT CALLBACK iconBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        if (auto icon = reinterpret_cast<HICON>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
            DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONUP:
        SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), STN_CLICKED),
                     reinterpret_cast<LPARAM>(hwnd));
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

HWND createChild(HWND parent, const char* windowClass, const char* text, const PixelRect& p,
                 int id) {
    return CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, p.left,
                           p.top, p.width, p.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instanceOf(parent),
                           nullptr);
}

} // namespace

HWND createFrame(HWND parent, const PixelRect& place, const char* caption, HFONT font, int id) {
    registerClass(instanceOf(parent), kFrameClass, frameProc);
    HWND frame = createChild(parent, kFrameClass, caption, place, id);
    SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
    return frame;
}

HWND createIconBox(HWND parent, const PixelRect& place, int id) {
    registerClass(instanceOf(parent), kIconBoxClass, iconBoxProc);
    return createChild(parent, kIconBoxClass, "", place, id);
}

void setIconBoxIcon(HWND box, HICON icon) {
    SetWindowLongPtrA(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(icon));
    InvalidateRect(box, nullptr, TRUE);
}

} // namespace snapkin::win32
