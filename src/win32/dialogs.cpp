#include "win32/dialogs.h"

#include "program.h"
#include "shell/about_box.h"
#include "shell/screen_res_notice.h"
#include "win32/find_window.h"
#include "win32/main_window.h"
#include "win32/message_pump.h"
#include "win32/options_window.h"
#include "win32/picture_resources.h"
#include "win32/small_form.h"

namespace snapkin::win32 {

namespace {
constexpr int kLinkId = 10;

void showModal(SmallForm& form, MessagePump& pump, HWND owner,
               const std::function<bool(WPARAM)>& keyDown = {}) {
    ShowWindow(form.window(), SW_SHOW);
    SetForegroundWindow(form.window());
    pump.runModal(form.window(), owner, keyDown);
}
} // namespace

void Win32Dialogs::showScreenResNotice() {
    SmallForm form(
        instance_, program_.platform.desktop->screen(),
        {kNoticeCaption.data(), true, kNoticeWidthTwips, kNoticeHeightTwips, kButtonFace});
    for (const FormLabel& label : kNoticeLabels)
        form.addLabel(form.window(), label, kButtonFace);
    form.addButton(kNoticeCloseButton, kNoticeCloseText, IDOK);
    form.onCommand = [&form](int id, int code) {
        if (id == IDOK && code == BN_CLICKED) form.close();
    };
    showModal(form, pump_, mainWindow_.hwnd());
}

void Win32Dialogs::showAboutBox() {
    const ScreenMetrics screen = program_.platform.desktop->screen();
    SmallForm form(instance_, screen,
                   {"", false, kAboutWidthTwips, kAboutHeightTwips, kAboutBackground});
    HWND panel = form.addPanel(kAboutPanel, kAboutBackground);
    RECT inside;
    GetClientRect(panel, &inside);
    const int inset = twipsToPixels(kAboutIconInset, screen.twipsPerPixelX);
    HICON icon = pictures_.icon(PictureId::ProgramIcon);
    form.addIcon(panel, {inset, inset, kAboutIconPixels, kAboutIconPixels}, icon, kAboutBackground);
    form.addIcon(
        panel, {inside.right - inset - kAboutIconPixels, inset, kAboutIconPixels, kAboutIconPixels},
        icon, kAboutBackground);
    for (const FormLabel& label : kAboutLabels)
        form.addLabel(panel, label, kAboutBackground);
    form.addLabel(panel, kAboutLink, kAboutBackground, kLinkId);
    form.addButton(kAboutCloseButton, kAboutCloseText, IDCANCEL);
    form.onCommand = [&](int id, int code) {
        if (id == IDCANCEL && code == BN_CLICKED) form.close();
        if (id == kLinkId && code == STN_CLICKED) {
            aboutLinkClicked(program_);
            form.close();
        }
    };
    showModal(form, pump_, mainWindow_.hwnd(), [&form](WPARAM key) {
        if (key != VK_ESCAPE) return false;
        form.close();
        return true;
    });
}

void Win32Dialogs::showOptionsDialog() {
    Win32OptionsWindow form(program_, instance_, pictures_, mainWindow_.hwnd());
    form.dialog().load();
    // The dialog previews the messages too while it is open (its F1 and the mouse-enter
    // notifier), after whatever previewed them before.
    const auto outer = pump_.preview;
    pump_.preview = [&](const MSG& msg) {
        if (outer) outer(msg);
        form.preview(msg);
    };
    ShowWindow(form.hwnd(), SW_SHOW);
    SetForegroundWindow(form.hwnd());
    pump_.runModal(
        form.hwnd(), mainWindow_.hwnd(), [&form](WPARAM key) { return form.keyDown(key); }, true);
    pump_.preview = outer;
}

void Win32Dialogs::showFindWindow() {
    if (!find_) find_ = std::make_unique<Win32FindWindow>(program_, instance_);
    find_->open();
}

Win32Dialogs::Win32Dialogs(Program& program, HINSTANCE instance, MessagePump& pump,
                           Win32MainWindow& mainWindow, Win32Pictures& pictures)
    : program_(program), instance_(instance), pump_(pump), mainWindow_(mainWindow),
      pictures_(pictures) {}

Win32Dialogs::~Win32Dialogs() = default;

} // namespace snapkin::win32
