#pragma once
#include <windows.h>

#include <array>
#include <map>

#include "platform/options_window.h"
#include "settings/options_model.h"
#include "shell/options_dialog.h"
#include "shell/twips.h"
#include "win32/gdi_cache.h"
#include "win32/mouse_enter_notifier.h"
#include "win32/window_class.h"

namespace snapkin {
struct Program;
}

namespace snapkin::win32 {

class Win32Pictures;

// Form `OptionsForm`: builds the dialog's controls from the core's layout and hands their
// events to the core's OptionsDialog.
class Win32OptionsWindow : public OptionsWindow {
public:
    Win32OptionsWindow(Program& program, HINSTANCE instance, Win32Pictures& pictures, HWND owner);
    Win32OptionsWindow(const Win32OptionsWindow&) = delete;
    Win32OptionsWindow& operator=(const Win32OptionsWindow&) = delete;
    ~Win32OptionsWindow() override;

    HWND hwnd() const { return hwnd_; }
    OptionsDialog& dialog() { return dialog_; }
    // Key preview and the mouse-enter notifier: every message the program dispatches.
    void preview(const MSG& msg);
    // A key pressed in the dialog, before the dialog's keys (Tab, Space, Enter, Escape) are
    // handled: the arrows choose within a row of options. True when the key was used.
    bool keyDown(WPARAM key);

    void selectOption(OptionGroup group, std::optional<int> option) override;
    void setCheck(OptionCheck check, bool checked) override;
    void setNameText(int row, const std::string& text) override;
    std::string nameText(int row) override;
    void setTypePicture(int row, std::optional<PictureId> picture) override;
    void setIcon(std::uint32_t iconHandle) override;
    void centreOnScreen() override;
    void focusHoldfocus() override;
    void close() override;
    void setHelp(const std::string& title, const std::string& body) override;

private:
    friend struct WindowObjectClass<Win32OptionsWindow>;
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void createControls();
    void onCommand(int id, int code);
    HWND add(HWND parent, const char* windowClass, const std::string& text, DWORD style,
             const TwipsRect& place, int id, HFONT font, const std::string& name);
    // The option with the focus, as its group and index.
    std::optional<std::pair<OptionGroup, int>> focusedOption() const;
    void optionChosen(OptionGroup group, int option);

    Program& program_;
    HINSTANCE instance_;
    Win32Pictures& pictures_;
    ScreenMetrics screen_;
    GdiCache gdi_;
    HWND hwnd_ = nullptr;
    OptionsDialog dialog_{program_, *this};
    MouseEnterNotifier mouser_;
    std::map<OptionGroup, std::map<int, HWND>> options_;
    std::map<OptionCheck, HWND> checks_;
    std::array<HWND, kPresetRows> names_{};
    std::array<HWND, kPresetRows> pictureBoxes_{};
    std::map<HWND, FormColour> backgrounds_; // static controls not on the button face
    HWND helpTitle_ = nullptr;
    HWND helpBody_ = nullptr;
    HWND holdfocus_ = nullptr;
    bool unloaded_ = false;
    bool keyboardLast_ = false; // the last input in the dialog came from the keyboard
};

} // namespace snapkin::win32
