/*
 * Fakes for the main window, tray, pictures, dialogs and desktop windows that the core drives.
 * Each appends a line to a shared text journal as it is called, so a test can check the order of
 * calls across all of them. The window's caption and loaded flag also decide what the desktop's
 * caption searches find. FakeShell::fill points a Platform at these instances.
 */
#include "fake_shell.h"

#include <cstdio>

#include "util/bytes.h"

namespace snapkin::fake {

namespace {
std::string hex(std::uint32_t v) {
    char buf[16];
    // Upper-case hexadecimal without a prefix, as used in journal lines such as "window.preview
    // FFFFFF".
    std::snprintf(buf, sizeof buf, "%X", v);
    return buf;
}
} // namespace

std::string FakePictures::nameOf(std::uint32_t handle) {
    static const char* names[] = {"BlueFrown",  "YellowSmile", "YellowFrown",   "RedSmile",
                                  "RedFrown",   "BlueFrown20", "YellowSmile20", "YellowFrown20",
                                  "RedSmile20", "RedFrown20",  "ProgramIcon"};
    // Handles 0x100 to 0x10A map to the eleven names: 0x102 gives i = 2, "YellowFrown". A handle
    // below 0x100 wraps to a huge unsigned i, so 0x50 gives "?50".
    const std::uint32_t i = handle - 0x100;
    return i < std::size(names) ? names[i] : "?" + hex(handle);
}

void FakeMainWindow::load() {
    loaded = true;
    journal_.push_back("window.load");
}

void FakeMainWindow::setIcon(std::uint32_t iconHandle) {
    icon = iconHandle;
    journal_.push_back("window.icon " + FakePictures::nameOf(iconHandle));
}

void FakeMainWindow::setCaption(const std::string& text) {
    noteCall(calls, "setCaption");
    caption_ = text;
    journal_.push_back("window.caption '" + text + "'");
}

void FakeMainWindow::setWindowState(WindowState state) {
    const bool min = state == WindowState::Minimized;
    journal_.push_back(min ? "window.minimize" : "window.normal");
    // Journaled before this check, so repeated requests still show in the journal; onResize fires
    // only on a real change.
    if (min == minimized) return; // no change, no resize event
    minimized = min;
    // Restoring a hidden window shows it, as the system does.
    if (!min) visible = true;
    if (onResize) onResize();
}

void FakeMainWindow::setVisible(bool v) {
    visible = v;
    journal_.push_back(v ? "window.show" : "window.hide");
}

void FakeMainWindow::moveTo(int l, int t) {
    left = l;
    top = t;
    journal_.push_back("window.move " + std::to_string(l) + "," + std::to_string(t));
}

void FakeMainWindow::setPreviewBackground(FormColour colour) {
    previewBackground = colour;
    journal_.push_back("window.preview " + hex(colour));
}

void FakeMainWindow::focusHoldfocus() {
    journal_.push_back("window.holdfocus");
}

void FakeMainWindow::setDisableButton(const std::string& caption, FormColour background) {
    disableCaption = caption;
    disableColour = background;
    journal_.push_back("window.disable " + caption + " " + hex(background));
}

void FakeMainWindow::openPopupMenu() {
    journal_.push_back("window.popup");
    if (onPopupMenu) onPopupMenu();
}

TrayIconRecord FakeNotificationArea::decode(std::span<const std::uint8_t> record) {
    ByteReader r(record);
    TrayIconRecord t;
    t.recordSize = static_cast<std::uint32_t>(r.i32());
    t.window = static_cast<std::uint32_t>(r.i32());
    t.iconId = static_cast<std::uint32_t>(r.i32());
    t.flags = static_cast<std::uint32_t>(r.i32());
    t.callbackMessage = static_cast<std::uint32_t>(r.i32());
    t.icon = static_cast<std::uint32_t>(r.i32());
    // After the six 32-bit fields comes the tip text, read at the tip array's size and copied into
    // it.
    const std::string tip = r.text(t.tip.size());
    std::copy(tip.begin(), tip.end(), t.tip.begin());
    return t;
}

bool FakeNotificationArea::addIcon(std::span<const std::uint8_t> record) {
    // The raw bytes are kept for every call, refused adds included.
    records.emplace_back(record.begin(), record.end());
    const TrayIconRecord t = decode(record);
    journal_.push_back("tray.add " + FakePictures::nameOf(t.icon));
    // Each refusal uses up one count, so refuseAdds = 2 fails the next two adds, which are still
    // recorded and journaled.
    if (refuseAdds > 0) {
        --refuseAdds;
        return false;
    }
    // Like the shell, adding an icon that is already there fails and changes nothing.
    return icons.emplace(std::make_pair(t.window, t.iconId), t).second;
}

void FakeNotificationArea::deleteIcon(std::span<const std::uint8_t> record) {
    records.emplace_back(record.begin(), record.end());
    const TrayIconRecord t = decode(record);
    journal_.push_back("tray.delete");
    // Erasing a pair that is absent changes nothing.
    icons.erase(std::make_pair(t.window, t.iconId));
}

void FakeDialogs::showAboutBox() {
    journal_.push_back("about");
    // whileOpen runs during the call, as events would during a modal dialog.
    if (whileOpen) whileOpen();
}

void FakeDialogs::showOptionsDialog() {
    journal_.push_back("options");
    if (whileOpen) whileOpen();
}

WindowId FakeDesktopWindows::findTopLevelByCaption(const std::string& caption) {
    noteCall(calls, "findTopLevelByCaption");
    journal_.push_back("find '" + caption + "'");
    // The program's own window is matched only after load() and is checked before the other
    // windows.
    if (own_.loaded && own_.caption() == caption) return FakeMainWindow::kHandle;
    for (const OtherWindow& w : others)
        if (w.caption == caption) return w.handle;
    return 0;
}

WindowId FakeDesktopWindows::findOtherTopLevelByCaption(const std::string& caption,
                                                        WindowId except) {
    noteCall(calls, "findOtherTopLevelByCaption");
    journal_.push_back("find other '" + caption + "'");
    // Compares the own window's handle with except, so the program can look for another instance
    // with its own caption.
    if (own_.loaded && own_.handle() != except && own_.caption() == caption)
        return FakeMainWindow::kHandle;
    for (const OtherWindow& w : others)
        if (w.handle != except && w.caption == caption) return w.handle;
    return 0;
}

void FakeDesktopWindows::open(const OtherWindow& window) {
    others.push_back(window);
    if (changes) changes->changed(DesktopChange::TopLevelWindows);
}

void FakeDesktopWindows::rename(WindowId window, const std::string& caption) {
    for (OtherWindow& w : others)
        if (w.handle == window) w.caption = caption;
    // Notifies even when no window has that handle.
    if (changes) changes->changed(DesktopChange::TopLevelWindows);
}

void FakeDesktopWindows::restoreAndBringToFront(WindowId window) {
    journal_.push_back("front " + hex(static_cast<std::uint32_t>(window)));
}

void FakeShell::fill(Platform& p) {
    p.window = &window;
    p.tray = &tray;
    p.notices = &notices;
    p.pictures = &pictures;
    p.dialogs = &dialogs;
    p.desktop = &desktop;
    p.exit = &exit;
}

} // namespace snapkin::fake
