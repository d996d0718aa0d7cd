#pragma once
// The "Find" window: not modal, made at its first opening and hidden (not destroyed) when
// closed, so its snapshots' texts stay loaded for the next search.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "platform/find_window.h"
#include "shell/find_dialog.h"
#include "win32/window_class.h"

namespace snapkin {
struct Program;
}

namespace snapkin::win32 {

class Win32FindWindow : public FinderWindow {
public:
    Win32FindWindow(Program& program, HINSTANCE instance);
    ~Win32FindWindow() override;
    Win32FindWindow(const Win32FindWindow&) = delete;
    Win32FindWindow& operator=(const Win32FindWindow&) = delete;

    // Shows the window in front with the search field focused, its list read afresh.
    void open();

    void setRows(const std::vector<FindRow>& rows) override;
    void selectRow(int row) override;
    void setPreview(const std::string& text) override;
    std::optional<std::string> askSavePath(const std::string& suggestedName) override;
    void showMessage(const std::string& text) override;

private:
    friend struct WindowObjectClass<Win32FindWindow>;
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK keyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                    DWORD_PTR self);
    // The keys the window answers wherever its focus is; true when `key` was one of them.
    bool keyDown(HWND from, WPARAM key);
    void hide();
    void giveRowText(NMLVDISPINFOW& info) const;
    void create();

    Program& program_;
    HINSTANCE instance_;
    FindDialog dialog_;
    HWND hwnd_ = nullptr;
    HWND query_ = nullptr;
    HWND list_ = nullptr;
    HWND preview_ = nullptr;
    HWND copy_ = nullptr;
    HWND save_ = nullptr;
    HFONT font_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::vector<FindRow> rows_;
};

} // namespace snapkin::win32
