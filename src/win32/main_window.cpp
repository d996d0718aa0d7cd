#include "win32/main_window.h"

#include <commctrl.h>

#include "program.h"
#include "shell/main_window_events.h"
#include "shell/main_window_help.h"
#include "shell/timer_events.h"
#include "shell/tray_icon.h"
#include "snap/loss_snapshots.h"
#include "viewer/snapshot_list.h"
#include "win32/box_window.h"
#include "win32/handles.h"
#include "win32/notification_area.h"
#include "win32/text_fit.h"
#include "win32/win32_timers.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

namespace {

constexpr const char* kMainClass = "SnapkinMain";
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The rows and CopyButton are system controls; their mouse messages reach the core through
// this subclass. The reference data is the Program.
LRESULT CALLBACK listMouseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                               DWORD_PTR data) {
    auto& program = *reinterpret_cast<Program*>(data);
    const int control = static_cast<int>(id);
    if (msg == WM_MOUSEMOVE && control >= kRowIdFirst && control < kRowIdFirst + kRowCount) {
        clipFrameMouseMove(program, control - kRowIdFirst);
    } else if (control == kCopyButtonId &&
               (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP)) {
        // The button finishes its own release first, so it is drawn up again.
        const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
        copyButtonMouseUp(program);
        return result;
    } else if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, listMouseProc, id);
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void listenToMouse(HWND control, int id, Program& program) {
    SetWindowSubclass(control, listMouseProc, static_cast<UINT_PTR>(id),
                      reinterpret_cast<DWORD_PTR>(&program));
}

} // namespace

void Win32SnapshotRows::setCaption(int row, const std::string& text) {
    if (row < 0 || row >= kRowCount || !rows_[static_cast<std::size_t>(row)]) return;
    HWND label = rows_[static_cast<std::size_t>(row)];
    setUnicodeText(label, text);
    UpdateWindow(label);
}

void Win32SnapshotRows::resetColours() {
    for (HWND label : rows_) {
        if (!label) continue;
        colours_[label] = {kBlack, kWhite};
        InvalidateRect(label, nullptr, TRUE);
    }
}

void Win32SnapshotRows::setLook(int row, int widthTwips, FormColour text, FormColour background) {
    if (row < 0 || row >= kRowCount || !rows_[static_cast<std::size_t>(row)]) return;
    HWND label = rows_[static_cast<std::size_t>(row)];
    colours_[label] = {text, background};
    RECT r;
    GetWindowRect(label, &r);
    SetWindowPos(label, nullptr, 0, 0, twipsToPixels(widthTwips, twipsPerPixelX), r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

void Win32SnapshotRows::showCopyButton(int row, int leftTwips) {
    if (row < 0 || row >= kRowCount || !copyButton) return;
    // The row's top, in the frame that holds both.
    RECT r;
    HWND label = rows_[static_cast<std::size_t>(row)];
    GetWindowRect(label, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(label), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(copyButton, HWND_TOP, twipsToPixels(leftTwips, twipsPerPixelX), r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Win32SnapshotRows::hideCopyButton() {
    if (copyButton) ShowWindow(copyButton, SW_HIDE);
}

Win32MainWindow::Win32MainWindow(Program& program, HINSTANCE instance, Win32Timers& timers)
    : program_(program), instance_(instance), timers_(timers),
      mouser_([this](const std::string& description) {
          mainWindowMouseEnter(program_, *this, description);
      }) {}

Win32MainWindow::~Win32MainWindow() {
    if (popup_) DestroyMenu(popup_);
}

void Win32MainWindow::load() {
    if (hwnd_) return;
    if (timing) timing->mark("main_window_load");
    registerObjectClass<Win32MainWindow>(instance_, kMainClass, buttonFaceBackground());

    const MainWindowLayout layout = mainWindowLayout(program_.platform.desktop->screen());
    RECT outer = {0, 0, layout.clientWidth, layout.clientHeight};
    AdjustWindowRectEx(&outer, kMainStyle, FALSE, 0);
    if (!CreateWindowExA(0, kMainClass, "", kMainStyle, 0, 0, outer.right - outer.left,
                         outer.bottom - outer.top, nullptr, nullptr, instance_, this))
        noteWin32Failure("CreateWindowExA");
    taskbarCreated_ = taskbarCreatedMessage(hwnd_);
    createControls(layout);
    nameControlsForHelp();

    popup_ = CreatePopupMenu();
    AppendMenuA(popup_, MF_STRING, kPopupCloseId, "Close Snapkin");
    AppendMenuA(popup_, MF_STRING, kPopupCancelId, "Cancel");

    timers_.attach(hwnd_);
    loaded_ = true;
}

void Win32MainWindow::createControls(const MainWindowLayout& l) {
    HFONT font = gdi_.font(l.fontHeight, false);
    // The list, the preview and the help pane show text in any script.
    HFONT textFont = gdi_.unicodeFont(l.fontHeight, false);
    HFONT textBold = gdi_.unicodeFont(l.boldFontHeight, true);

    HWND clipboardFrame = createBox(hwnd_, l[MainControl::ClipboardFrame], kButtonFace,
                                    WS_VISIBLE | WS_CLIPCHILDREN, 0);
    for (int row = 0; row < kRowCount; ++row) {
        HWND label = createUnicodeLabel(
            clipboardFrame,
            WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY,
            l.rows[static_cast<std::size_t>(row)], kRowIdFirst + row, textFont);
        // Rows clip their siblings so that a repainted row never draws over CopyButton.
        rowWindows_[static_cast<std::size_t>(row)] = label;
        listenToMouse(label, kRowIdFirst + row, program_);
        colours_[label] = {kBlack, kWhite};
    }
    rows_.copyButton = createControl(clipboardFrame, "BUTTON", "Copy to Clipboard", BS_PUSHBUTTON,
                                     l[MainControl::CopyButton], kCopyButtonId, font);
    rows_.twipsPerPixelX = program_.platform.desktop->screen().twipsPerPixelX;
    listenToMouse(rows_.copyButton, kCopyButtonId, program_);

    HWND helpFrame = createBox(hwnd_, l[MainControl::HelpFrame], kHelpYellow, WS_VISIBLE, 0);
    colours_[createUnicodeLabel(helpFrame, WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                l[MainControl::HelpTitle], kHelpTitleId, textBold)] = {kBlack,
                                                                                       kHelpYellow};
    colours_[createUnicodeLabel(helpFrame, WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                l[MainControl::HelpBody], kHelpBodyId, textFont)] = {kBlack,
                                                                                     kHelpYellow};

    HWND label1 = createUnicodeLabel(hwnd_, WS_VISIBLE | WS_BORDER | SS_LEFT | SS_NOPREFIX,
                                     l[MainControl::Label1], kLabel1Id, textFont);
    colours_[label1] = {kBlack, kWhite};
    // Picture1 lies over Label1 and stays hidden until a picture is previewed.
    picture1_ = createBox(hwnd_, l[MainControl::Picture1], kButtonFace, WS_BORDER, kPicture1Id);
    SetWindowPos(picture1_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const ScreenMetrics screen = program_.platform.desktop->screen();
    preview_.attach(picture1_, label1, screen.twipsPerPixelX, screen.twipsPerPixelY);

    createControl(hwnd_, "BUTTON", "Options", WS_VISIBLE | BS_PUSHBUTTON, l[MainControl::Options],
                  kMainmenuIdFirst + 0, font);
    createControl(hwnd_, "BUTTON", "Find", WS_VISIBLE | BS_PUSHBUTTON, l[MainControl::Find],
                  kMainmenuIdFirst + 1, font);
    createControl(hwnd_, "BUTTON", "Upgrades", WS_VISIBLE | BS_PUSHBUTTON, l[MainControl::Upgrades],
                  kMainmenuIdFirst + 2, font);
    createControl(hwnd_, "BUTTON", "Help", WS_VISIBLE | BS_PUSHBUTTON, l[MainControl::Help],
                  kMainmenuIdFirst + 3, font);
    disableBtn_ = createControl(hwnd_, "BUTTON", "Disable", WS_VISIBLE | BS_OWNERDRAW,
                                l[MainControl::DisableBtn], kDisableBtnId, font);
    holdfocus_ = createBox(hwnd_, l[MainControl::Holdfocus], kButtonFace, WS_VISIBLE, kHoldfocusId);
}

WindowId Win32MainWindow::handle() {
    return reinterpret_cast<WindowId>(hwnd_);
}

void Win32MainWindow::setIcon(std::uint32_t iconHandle) {
    const auto icon = reinterpret_cast<LPARAM>(handleFromNumber<HICON>(iconHandle));
    SendMessageA(hwnd_, WM_SETICON, ICON_BIG, icon);
    SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, icon);
}

void Win32MainWindow::setCaption(const std::string& caption) {
    SetWindowTextA(hwnd_, caption.c_str());
}

std::string Win32MainWindow::caption() {
    char buf[256];
    const int n = GetWindowTextA(hwnd_, buf, sizeof buf);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

bool Win32MainWindow::isMinimized() {
    return IsIconic(hwnd_) != 0;
}

void Win32MainWindow::setWindowState(WindowState state) {
    // The state change sends WM_SIZE, which reaches the core's resize handler.
    ShowWindow(hwnd_, state == WindowState::Minimized ? SW_MINIMIZE : SW_RESTORE);
}

void Win32MainWindow::setVisible(bool visible) {
    ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

bool Win32MainWindow::isVisible() {
    return IsWindowVisible(hwnd_) != 0;
}

void Win32MainWindow::moveTo(int left, int top) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::setPreviewBackground(FormColour colour) {
    setBoxColour(picture1_, colour);
}

void Win32MainWindow::focusHoldfocus() {
    SetFocus(holdfocus_);
}

void Win32MainWindow::setDisableButton(const std::string& caption, FormColour background) {
    disableColour_ = background;
    SetWindowTextA(disableBtn_, caption.c_str());
    InvalidateRect(disableBtn_, nullptr, TRUE);
}

void Win32MainWindow::openPopupMenu() {
    POINT pt;
    GetCursorPos(&pt);
    // Without the foreground the menu would stay open when the user clicks elsewhere.
    SetForegroundWindow(hwnd_);
    TrackPopupMenu(popup_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd_, nullptr);
    PostMessageA(hwnd_, WM_NULL, 0, 0);
}

void Win32MainWindow::preview(const MSG& msg) {
    mouser_.preview(msg);
    if (msg.message == WM_KEYUP && hwnd_ && (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd)))
        mainWindowKeyUp(program_, static_cast<int>(msg.wParam));
}

void Win32MainWindow::timedMainTick() {
    if (!timing) return timer1Event(program_);
    const double start = nowMicros();
    timer1Event(program_);
    timing->mainTick.record(nowMicros() - start);
    timing->writeReport();
}

LRESULT Win32MainWindow::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NCCREATE:
        hwnd_ = hwnd;
        break;
    case WM_MOUSEMOVE:
        // The tray's callback message is the mouse-move message, with the icon id as its first
        // parameter and the mouse event in the low word of the second. A real pointer move
        // over the form carries key flags and a y position instead.
        if (wp == 1 && HIWORD(lp) == 0) {
            // The tray sends this ahead of the hook events posted before it; those run first,
            // so a button press that came before the popup cannot close it.
            if (beforeTrayCallback) beforeTrayCallback();
            trayCallback(program_, LOWORD(lp));
        }
        return 0;
    case WM_SIZE:
        if (loaded_) mainWindowResized(program_);
        return 0;
    case WM_TIMER: {
        TimerId id;
        if (!timers_.fires(wp, id)) return 0;
        if (id == TimerId::Timer1) timedMainTick();
        if (id == TimerId::TimerGrab) timerGrabEvent(program_);
        if (id == TimerId::TimerPlusMinus) timerPlusMinusEvent(program_);
        if (id == TimerId::TimerTrayRetry) trayRetryEvent(program_);
        return 0;
    }
    case WM_COMMAND:
        onCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
        return 0;
    case WM_CTLCOLORSTATIC:
        return controlColours(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_DRAWITEM:
        if (wp == kDisableBtnId) {
            drawDisableButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        // The close box, the window menu and Alt+F4 only send the window to the tray.
        if ((wp & 0xFFF0) == SC_CLOSE && queryUnload(program_, UnloadReason::UserClose)) return 0;
        break;
    case WM_CLOSE:
        if (queryUnload(program_, UnloadReason::Other)) return 0;
        DestroyWindow(hwnd_);
        return 0;
    case WM_QUERYENDSESSION:
        // Never vetoed: the watched editors' unsaved text is read while there is time.
        snapAtSessionEnd(program_);
        return TRUE;
    case WM_ENDSESSION:
        if (wp && !queryUnload(program_, UnloadReason::Other)) mainWindowUnload(program_);
        return 0;
    case WM_DESTROY:
        mainWindowUnload(program_);
        return 0;
    case kClippedTextQuery:
        return countClippedText();
    case kSnapsChosenQuery:
        return MAKELONG(program_.shell.primarySnapsChosen, program_.shell.alternativeSnapsChosen);
    default:
        if (taskbarCreated_ && msg == taskbarCreated_) {
            trayAreaRecreated(program_);
            return 0;
        }
        break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

void Win32MainWindow::onCommand(int id, int code, HWND controlWindow) {
    if (!controlWindow) { // a menu command
        if (id == kPopupCloseId) popupCloseSnapkin(program_);
        return;
    }
    if (code != BN_CLICKED) return;
    if (id == kDisableBtnId) disableButtonMouseUp(program_);
    if (id >= kMainmenuIdFirst && id <= kMainmenuIdFirst + 3)
        mainMenuMouseUp(program_, id - kMainmenuIdFirst);
}

LRESULT Win32MainWindow::controlColours(HDC dc, HWND controlWindow) {
    auto it = colours_.find(controlWindow);
    if (it == colours_.end())
        return DefWindowProcA(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(controlWindow));
    const COLORREF back = colourRef(it->second.second);
    SetTextColor(dc, colourRef(it->second.first));
    SetBkColor(dc, back);
    return reinterpret_cast<LRESULT>(gdi_.brush(back));
}

void Win32MainWindow::drawDisableButton(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &r, gdi_.brush(colourRef(disableColour_)));
    DrawEdge(item.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    char text[32];
    GetWindowTextA(item.hwndItem, text, sizeof text);
    if (pressed) OffsetRect(&r, 1, 1);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(
        item.hDC, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    DrawTextA(item.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, old);
}

} // namespace snapkin::win32
