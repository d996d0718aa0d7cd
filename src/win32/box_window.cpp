#include "win32/box_window.h"

#include "win32/gdi_cache.h"
#include "win32/utf16.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

constexpr const char* kBoxClass = "SnapkinBox";

// The boxes' few colours, each brush made once for the run.
GdiCache& boxBrushes() {
    static GdiCache cache;
    return cache;
}

LRESULT CALLBACK boxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd, &r);
        const auto colour = static_cast<FormColour>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        FillRect(reinterpret_cast<HDC>(wp), &r, boxBrushes().brush(colourRef(colour)));
        return 1;
    }
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return SendMessageA(GetParent(hwnd), msg, wp, lp);
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

} // namespace

HWND createBox(HWND parent, const PixelRect& p, FormColour colour, DWORD extraStyle, int id) {
    HINSTANCE instance = instanceOf(parent);
    registerClass(instance, kBoxClass, boxProc);
    HWND box = CreateWindowExA(
        0, kBoxClass, "", WS_CHILD | WS_CLIPSIBLINGS | extraStyle, p.left, p.top, p.width, p.height,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SetWindowLongPtrA(box, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    return box;
}

void setBoxColour(HWND box, FormColour colour) {
    SetWindowLongPtrA(box, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    InvalidateRect(box, nullptr, TRUE);
}

HWND createControl(HWND parent, const char* windowClass, const char* text, DWORD style,
                   const PixelRect& p, int id, HFONT font) {
    HWND control = CreateWindowExA(
        0, windowClass, text, WS_CHILD | style, p.left, p.top, p.width, p.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instanceOf(parent), nullptr);
    if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

HWND createUnicodeLabel(HWND parent, DWORD style, const PixelRect& p, int id, HFONT font) {
    HWND control = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | style, p.left, p.top, p.width, p.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instanceOf(parent), nullptr);
    if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void setUnicodeText(HWND control, const std::string& text) {
    SetWindowTextW(control, toUtf16(text).c_str());
}

std::string unicodeText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int n = GetWindowTextW(control, text.data(), length + 1);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return toUtf8(text);
}

} // namespace snapkin::win32
