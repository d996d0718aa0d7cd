#include "win32/find_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "program.h"
#include "shell/find_layout.h"
#include "win32/utf16.h"

namespace snapkin::win32 {

namespace {

constexpr const char* kFindClass = "SnapkinFind";
constexpr DWORD kFindStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 1000;
enum : int { kQueryId = 1, kListId, kPreviewId, kCopyId, kSaveId };

HWND createChild(HWND parent, DWORD exStyle, const wchar_t* windowClass, const std::string& text,
                 DWORD style, const TwipsRect& place, const ScreenMetrics& screen, int id,
                 HFONT font) {
    const PixelRect p = toPixels(place, screen);
    HWND control = CreateWindowExW(
        exStyle, windowClass, toUtf16(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style,
        p.left, p.top, p.width, p.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        instanceOf(parent), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

} // namespace

Win32FindWindow::Win32FindWindow(Program& program, HINSTANCE instance)
    : program_(program), instance_(instance), dialog_(program, *this) {}

Win32FindWindow::~Win32FindWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

void Win32FindWindow::create() {
    registerObjectClass<Win32FindWindow>(instance_, kFindClass, buttonFaceBackground());
    const ScreenMetrics screen = program_.platform.desktop->screen();
    RECT outer = {0, 0, twipsToPixels(kFindWidthTwips, screen.twipsPerPixelX),
                  twipsToPixels(kFindHeightTwips, screen.twipsPerPixelY)};
    AdjustWindowRectEx(&outer, kFindStyle, FALSE, 0);
    hwnd_ = CreateWindowExA(0, kFindClass, kFindWindowTitle, kFindStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                            nullptr, nullptr, instance_, this);
    if (!hwnd_) return;
    font_ = CreateFontW(-fontPixelHeight(80, screen), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg 2");
    query_ = createChild(hwnd_, WS_EX_CLIENTEDGE, L"EDIT", "", ES_AUTOHSCROLL, kFindQueryBox,
                         screen, kQueryId, font_);
    list_ = createChild(hwnd_, WS_EX_CLIENTEDGE, WC_LISTVIEWW, "",
                        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA, kFindList,
                        screen, kListId, font_);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int c = 0; c < 3; ++c) {
        std::wstring title = toUtf16(kFindColumnTitles[c]);
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = twipsToPixels(kFindColumnTwips[c], screen.twipsPerPixelX);
        column.pszText = title.data();
        column.iSubItem = c;
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c),
                     reinterpret_cast<LPARAM>(&column));
    }
    preview_ = createChild(hwnd_, WS_EX_CLIENTEDGE, L"EDIT", "",
                           ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, kFindPreview,
                           screen, kPreviewId, font_);
    copy_ = createChild(hwnd_, 0, L"BUTTON", kFindCopyText, BS_PUSHBUTTON, kFindCopyButton, screen,
                        kCopyId, font_);
    save_ = createChild(hwnd_, 0, L"BUTTON", kFindSaveText, BS_PUSHBUTTON, kFindSaveButton, screen,
                        kSaveId, font_);
    for (HWND control : {query_, list_, preview_, copy_, save_})
        SetWindowSubclass(control, &Win32FindWindow::keyProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void Win32FindWindow::open() {
    if (!hwnd_) create();
    if (!hwnd_) return;
    dialog_.load();
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(query_);
    SendMessageW(query_, EM_SETSEL, 0, -1);
    SetTimer(hwnd_, kTickTimer, kTickMs, nullptr);
}

void Win32FindWindow::hide() {
    KillTimer(hwnd_, kTickTimer);
    ShowWindow(hwnd_, SW_HIDE);
}

// The list asks for the rows it shows (a virtual list): a search that finds hundreds of
// snapshots costs no more to show than one that finds a few.
void Win32FindWindow::setRows(const std::vector<FindRow>& rows) {
    rows_ = rows;
    LVITEMW none = {};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    SendMessageW(list_, LVM_SETITEMCOUNT, rows_.size(), 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void Win32FindWindow::giveRowText(NMLVDISPINFOW& info) const {
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return;
    const auto row = static_cast<std::size_t>(info.item.iItem);
    if (info.item.iItem < 0 || row >= rows_.size()) {
        info.item.pszText[0] = L'\0';
        return;
    }
    const FindRow& r = rows_[row];
    const std::string& text = info.item.iSubItem == 0   ? r.time
                              : info.item.iSubItem == 1 ? r.source
                                                        : r.line;
    lstrcpynW(info.item.pszText, toUtf16(text).c_str(), info.item.cchTextMax);
}

void Win32FindWindow::selectRow(int row) {
    LVITEMW state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void Win32FindWindow::setPreview(const std::string& text) {
    SetWindowTextW(preview_, toUtf16(text).c_str());
}

std::optional<std::string> Win32FindWindow::askSavePath(const std::string& suggestedName) {
    // Room for a long path: the text is written wherever the user's folders are.
    std::vector<wchar_t> path(32768, L'\0');
    const std::wstring suggested = toUtf16(suggestedName);
    lstrcpynW(path.data(), suggested.c_str(), static_cast<int>(path.size()));
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd_;
    ofn.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<DWORD>(path.size());
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&ofn)) return std::nullopt;
    return toUtf8(std::wstring(path.data()));
}

void Win32FindWindow::showMessage(const std::string& text) {
    MessageBoxW(hwnd_, toUtf16(text).c_str(), toUtf16(kFindWindowTitle).c_str(), MB_OK);
}

bool Win32FindWindow::keyDown(HWND from, WPARAM key) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_ESCAPE:
        hide();
        return true;
    case VK_RETURN:
        if (from == save_)
            dialog_.saveClicked();
        else
            dialog_.copyClicked();
        return true;
    case 'S':
        if (!ctrl) return false;
        dialog_.saveClicked();
        return true;
    case VK_DOWN: {
        if (from != query_) return false;
        SetFocus(list_);
        const auto selected =
            SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
        if (selected < 0 && SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0) > 0) selectRow(0);
        return true;
    }
    case VK_TAB:
        if (HWND next = GetNextDlgTabItem(hwnd_, from, GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK Win32FindWindow::keyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                          DWORD_PTR self) {
    auto* window = reinterpret_cast<Win32FindWindow*>(self);
    if (msg == WM_KEYDOWN && window->keyDown(hwnd, wp)) return 0;
    // The characters of the keys answered above would only beep.
    if (msg == WM_CHAR && (wp == '\r' || wp == '\t' || wp == 0x1B || wp == 0x13)) return 0;
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT Win32FindWindow::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        const int code = HIWORD(wp);
        if (id == kQueryId && code == EN_CHANGE) {
            const int length = GetWindowTextLengthW(query_);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(query_, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            dialog_.queryChanged(toUtf8(text));
        } else if (id == kCopyId && code == BN_CLICKED) {
            dialog_.copyClicked();
        } else if (id == kSaveId && code == BN_CLICKED) {
            dialog_.saveClicked();
        }
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lp);
        if (header->hwndFrom == list_ && header->code == LVN_GETDISPINFOW)
            giveRowText(*reinterpret_cast<NMLVDISPINFOW*>(lp));
        if (header->hwndFrom == list_ && header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lp);
            if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
                !(change->uOldState & LVIS_SELECTED))
                dialog_.rowSelected(change->iItem);
        }
        return 0;
    }
    case WM_NOTIFYFORMAT:
        return NFR_UNICODE; // the list's notifications in UTF-16
    case WM_TIMER:
        if (wp == kTickTimer) dialog_.tick();
        return 0;
    case WM_CLOSE:
        hide();
        return 0;
    case WM_ACTIVATE:
        // The control that had the focus gets it back, after the save dialog too.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
        } else {
            SetFocus(lastFocus_ ? lastFocus_ : query_);
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

} // namespace snapkin::win32
