/*
 * Implements the fake file attributes and code page, and connects a Program to the fake desktop.
 * wire resets the platform and the process-wide file sealing, points each platform slot at a
 * member of this desktop, then lets the shell fill its own slots. Last, it routes main-window
 * resizes to the program.
 */
#include "fake_desktop.h"

#include "util/file_sealing.h"

#include <filesystem>
#include <system_error>

#include "shell/main_window_events.h"
#include "util/unicode_text.h"

namespace snapkin::fake {

// Paths in `hidden` stay invisible even when the file exists.
bool FakeFileAttributes::plainSearchFinds(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ec) && !hidden.count(path);
}

bool FakeFileAttributes::resetToNormal(const std::string& path) {
    if (resetFails.count(path)) return false;
    hidden.erase(path);
    return true;
}

std::string FakeCodePage::toUtf8(std::string_view systemText) {
    std::u32string text;
    for (char c : systemText)
        text.push_back(static_cast<unsigned char>(c));
    return utf8Of(text);
}

// For example, é (0xE9) stays as is in the system page but becomes "?" in OEM.
std::string FakeCodePage::fromUtf16(std::u16string_view text, bool oem) {
    std::string out;
    for (char16_t c : text)
        out += c < (oem ? 0x80 : 0x100) ? static_cast<char>(c) : '?';
    return out;
}

void FakeDesktop::wire(Program& program) {
    Platform& p = program.platform;
    // Clears slots that an earlier wiring set, so none survive into this program.
    p = Platform{};
    setFileSealing({}); // the process-wide sealing of an earlier test's program is gone
    p.files = &files;
    p.clock = &clock;
    p.sound = &sound;
    p.help = &help;
    p.timers = &timers;
    p.windows = &windows;
    p.rows = &rows;
    p.loop = &loop;
    p.clipboard = &clipboard;
    p.hooks = &input;
    p.keys = &input;
    p.popup = &popup;
    p.preview = &preview;
    p.messages = &messages;
    p.selection = &selection;
    p.editors = &editors;
    p.registry = &registry;
    p.programFile = &programFile;
    p.changes = &changes;
    p.codePage = &codePage;
    p.crypto = &crypto;
    shell.fill(p);
    // Captures the program by reference, so resizes must stop before the program is destroyed.
    shell.window.onResize = [&program] { mainWindowResized(program); };
}

} // namespace snapkin::fake
