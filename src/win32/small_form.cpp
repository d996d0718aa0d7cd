#include "win32/small_form.h"

#include <string>

#include "shell/main_window_layout.h"
#include "win32/box_window.h"
#include "win32/timing_probe.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {
constexpr const char* kFormClass = "SnapkinForm";
constexpr int kDefaultFontTenths = 80;
} // namespace

SmallForm::SmallForm(HINSTANCE instance, const ScreenMetrics& screen, const FormDesign& design)
    : screen_(screen), background_(design.background) {
    registerObjectClass<SmallForm>(instance, kFormClass);
    const DWORD style =
        design.titleBar ? (WS_POPUP | WS_CAPTION | WS_SYSMENU) : (WS_POPUP | WS_DLGFRAME);
    RECT r = {0, 0, twipsToPixels(design.widthTwips, screen.twipsPerPixelX),
              twipsToPixels(design.heightTwips, screen.twipsPerPixelY)};
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_DLGMODALFRAME);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int left = (screen.widthPixels - width) / 2;
    const int top = (screen.heightPixels - height) / 2;
    if (!CreateWindowExA(WS_EX_DLGMODALFRAME, kFormClass, design.caption, style, left, top, width,
                         height, nullptr, nullptr, instance, this))
        noteWin32Failure("CreateWindowExA");
}

SmallForm::~SmallForm() {
    close();
}

void SmallForm::close() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

HWND SmallForm::addPanel(const TwipsRect& place, FormColour colour) {
    HWND panel = createBox(window_, toPixels(place, screen_), colour, WS_VISIBLE, 0);
    SetWindowLongPtrA(panel, GWL_EXSTYLE, WS_EX_STATICEDGE);
    SetWindowPos(panel, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return panel;
}

HWND SmallForm::addLabel(HWND parent, const FormLabel& label, FormColour background, int clickId) {
    const bool clickable = clickId != 0;
    const DWORD align = label.centred ? SS_CENTER : SS_LEFT;
    HFONT font = gdi_.font(fontPixelHeight(label.tenthsOfPoint, screen_), label.bold);
    const std::string text(label.text);
    HWND control = createControl(parent, "STATIC", text.c_str(),
                                 WS_VISIBLE | align | SS_NOPREFIX | (clickable ? SS_NOTIFY : 0),
                                 toPixels(label.place, screen_), clickId, font);
    colours_[control] = {label.colour, background};
    if (clickable) clickable_[control] = true;
    return control;
}

HWND SmallForm::addButton(const TwipsRect& place, std::string_view text, int id) {
    HFONT font = gdi_.font(fontPixelHeight(kDefaultFontTenths, screen_), false);
    const std::string caption(text);
    return createControl(window_, "BUTTON", caption.c_str(),
                         WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, toPixels(place, screen_), id,
                         font);
}

HWND SmallForm::addIcon(HWND parent, const PixelRect& place, HICON icon, FormColour background) {
    HWND control = createControl(parent, "STATIC", "", WS_VISIBLE | SS_ICON, place, 0, nullptr);
    SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    colours_[control] = {0, background};
    return control;
}

LRESULT SmallForm::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCCREATE:
        window_ = hwnd;
        break;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(window_, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, gdi_.brush(colourRef(background_)));
        return 1;
    }
    case WM_CTLCOLORSTATIC: {
        auto it = colours_.find(reinterpret_cast<HWND>(lp));
        const Colours c = it != colours_.end() ? it->second : Colours{0, background_};
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, colourRef(c.text));
        SetBkColor(dc, colourRef(c.background));
        return reinterpret_cast<LRESULT>(gdi_.brush(colourRef(c.background)));
    }
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(gdi_.brush(colourRef(background_)));
    case WM_SETCURSOR:
        if (clickable_.count(reinterpret_cast<HWND>(wp))) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (onCommand) onCommand(LOWORD(wp), HIWORD(wp));
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

} // namespace snapkin::win32
