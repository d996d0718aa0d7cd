#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/help_pane.h"
#include "platform/main_window.h"
#include "platform/snapshot_rows.h"
#include "shell/main_window_layout.h"
#include "win32/gdi_cache.h"
#include "win32/mouse_enter_notifier.h"
#include "win32/preview_pane.h"
#include "win32/timing_probe.h"
#include "win32/window_class.h"

namespace snapkin {
struct Program;
}

namespace snapkin::win32 {

class Win32Timers;
class Win32Pictures;

// Control ids of the main window; the popup menu's commands come after them.
enum MainWindowId : int {
    kRowIdFirst = 1000, // ClipFrame(n) is kRowIdFirst + n
    kCopyButtonId = 1100,
    kHelpTitleId = 1200,
    kHelpBodyId = 1201,
    kLabel1Id = 1300,
    kPicture1Id = 1301,
    kMainmenuIdFirst = 1400, // Mainmenu(i) is kMainmenuIdFirst + i
    kDisableBtnId = 1500,
    kHoldfocusId = 1600,
    kPopupCloseId = 2001, // "Close Snapkin"
    kPopupCancelId = 2002,
};

// Sent to the main window by tests: answers the snapshot requests the main tick has handed
// to the primary (low word) and alternative (high word) method.
constexpr UINT kSnapsChosenQuery = WM_APP + 0x50;
// Sent by tests: answers how many controls of the program's open windows clip their text.
constexpr UINT kClippedTextQuery = WM_APP + 0x51;

// The rows of the snapshot list: the ClipFrame labels of the main window.
class Win32SnapshotRows : public SnapshotRows {
public:
    using Colours = std::map<HWND, std::pair<FormColour, FormColour>>; // text, background
    Win32SnapshotRows(const std::array<HWND, kRowCount>& rows, Colours& colours)
        : rows_(rows), colours_(colours) {}
    void setCaption(int row, const std::string& text) override;
    void resetColours() override;
    void setLook(int row, int widthTwips, FormColour text, FormColour background) override;
    void showCopyButton(int row, int leftTwips) override;
    void hideCopyButton() override;

    HWND copyButton = nullptr;
    int twipsPerPixelX = 15;

private:
    const std::array<HWND, kRowCount>& rows_;
    Colours& colours_;
};

// Form `Edit`: builds the layout the core computes and hands its events to the core.
class Win32MainWindow : public MainWindow, public HelpPane {
public:
    Win32MainWindow(Program& program, HINSTANCE instance, Win32Timers& timers);
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;
    ~Win32MainWindow() override;

    HWND hwnd() const { return hwnd_; }
    // Runs before each tray callback (the keyboard and mouse hooks' pending events).
    std::function<void()> beforeTrayCallback;
    // Times each main tick and rewrites the timing report after it (none: not timed).
    TimingProbe* timing = nullptr;
    SnapshotRows& rows() { return rows_; }
    PreviewPane& preview() { return preview_; }
    // Key preview: the window sees the keys of all its controls.
    void preview(const MSG& msg);

    void load() override;
    WindowId handle() override;
    void setIcon(std::uint32_t iconHandle) override;
    void setCaption(const std::string& caption) override;
    std::string caption() override;
    bool isMinimized() override;
    void setWindowState(WindowState state) override;
    void setVisible(bool visible) override;
    bool isVisible() override;
    void moveTo(int leftPixels, int topPixels) override;
    void setPreviewBackground(FormColour colour) override;
    void focusHoldfocus() override;
    void setDisableButton(const std::string& caption, FormColour background) override;
    void openPopupMenu() override;
    // The quick-help pane's title and body.
    void setHelp(const std::string& title, const std::string& body) override;

private:
    friend struct WindowObjectClass<Win32MainWindow>;
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void timedMainTick();
    void createControls(const MainWindowLayout& layout);
    void onCommand(int id, int code, HWND control);
    LRESULT controlColours(HDC dc, HWND control);
    void drawDisableButton(const DRAWITEMSTRUCT& item);
    // Gives the mouse-enter notifier the controls' names as the help pane knows them.
    void nameControlsForHelp();

    Program& program_;
    HINSTANCE instance_;
    Win32Timers& timers_;
    GdiCache gdi_;
    HWND hwnd_ = nullptr;
    bool loaded_ = false;
    UINT taskbarCreated_ = 0;
    HMENU popup_ = nullptr;
    std::array<HWND, kRowCount> rowWindows_{};
    std::map<HWND, std::pair<FormColour, FormColour>> colours_; // control: text, background
    Win32SnapshotRows rows_{rowWindows_, colours_};
    HWND picture1_ = nullptr;
    Win32PreviewPane preview_;
    HWND disableBtn_ = nullptr;
    HWND holdfocus_ = nullptr;
    FormColour disableColour_ = kButtonFace;
    MouseEnterNotifier mouser_;
    HWND helpTitle_ = nullptr;
    HWND helpBody_ = nullptr;
};

} // namespace snapkin::win32
