// What the snapshot tests look at from outside the program, as another program would.
//   snap_probe text notepad|wordpad   "text=..." the editor's whole text (line breaks escaped)
//   snap_probe caret notepad|wordpad  "caret=N" the caret position of the editor, then
//                                     "selection=FROM..TO"
//   (for text and caret, any other name than notepad or wordpad is the caption of a window
//   whose first Edit child is read, or without one the child that has its keyboard focus)
//   snap_probe state notepad|...      "modified=0|1", "can-undo=0|1" and "first-line=N": the
//                                     edit box's modified flag, whether it has an edit to
//                                     undo, and the first line it shows
//   snap_probe put-user               puts the user's clipboard: text, "HTML Format" and a
//                                     private format, each with known bytes
//   snap_probe dump-user              "FORMAT=hex" for each of those three formats, "-" when
//                                     missing, byte for byte as the clipboard holds them
// Exit code 0 when the editor or clipboard was there, else 1.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tool_support.h"

namespace {

constexpr const char* kPrivateFormat = "Snapkin Test Private";

struct Format {
    const char* name; // null for plain text
    std::string bytes;
};

std::vector<Format> userFormats() {
    return {{nullptr, std::string("words the user copied\0", 22)},
            {"HTML Format", "Version:0.9\r\n<b>words</b>"},
            {kPrivateFormat, std::string("\x01\x00\x02\xff", 4)}};
}

UINT idOf(const Format& f) {
    return f.name ? RegisterClipboardFormatA(f.name) : CF_TEXT;
}

// The rich edit box of the first window whose caption ends in " - Wine Wordpad".
BOOL CALLBACK findRichEdit(HWND child, LPARAM lp) {
    char cls[64] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (_strnicmp(cls, "RichEdit", 8) == 0) {
        *reinterpret_cast<HWND*>(lp) = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findWordpad(HWND top, LPARAM lp) {
    char caption[256] = {};
    GetWindowTextA(top, caption, sizeof caption);
    if (std::strstr(caption, " - Wine Wordpad")) {
        EnumChildWindows(top, findRichEdit, lp);
        if (*reinterpret_cast<HWND*>(lp)) return FALSE;
    }
    return TRUE;
}

HWND editor(const std::string& which) {
    if (which == "notepad") return tool::notepadEdit();
    if (which != "wordpad") {
        HWND top = FindWindowA(nullptr, which.c_str());
        if (!top) return nullptr;
        if (HWND edit = FindWindowExA(top, nullptr, "Edit", nullptr)) return edit;
        // Another editor's control: the one with its keyboard focus.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info)) return nullptr;
        return info.hwndFocus && IsChild(top, info.hwndFocus) ? info.hwndFocus : nullptr;
    }
    HWND found = nullptr;
    EnumWindows(findWordpad, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string hex(const char* data, std::size_t n) {
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(data[i]));
        out += buf;
    }
    return out;
}

bool openClipboard() {
    for (int i = 0; i < 200; ++i) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(10);
    }
    return false;
}

int putUser() {
    if (!openClipboard()) return 1;
    EmptyClipboard();
    bool ok = true;
    for (const Format& f : userFormats()) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, f.bytes.size());
        char* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
        if (!p) {
            ok = false;
            continue;
        }
        std::memcpy(p, f.bytes.data(), f.bytes.size());
        GlobalUnlock(h);
        if (!SetClipboardData(idOf(f), h)) {
            GlobalFree(h);
            ok = false;
        }
    }
    CloseClipboard();
    return ok ? 0 : 1;
}

int dumpUser() {
    if (!openClipboard()) return 1;
    for (const Format& f : userFormats()) {
        std::string value = "-";
        if (HANDLE h = GetClipboardData(idOf(f))) {
            if (const char* p = static_cast<const char*>(GlobalLock(h))) {
                value = hex(p, GlobalSize(h));
                GlobalUnlock(h);
            }
        }
        tool::say(std::string(f.name ? f.name : "text") + "=" + value);
    }
    CloseClipboard();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string which = argc > 2 ? argv[2] : "notepad";
    if (mode == "text") {
        HWND edit = editor(which);
        if (!edit) return 1;
        tool::say("text=" + tool::escaped(tool::windowText(edit)));
        return 0;
    }
    if (mode == "caret") {
        HWND edit = editor(which);
        if (!edit) return 1;
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        // A Scintilla control tells which end of its selection holds the caret
        // (SCI_GETCURRENTPOS); an edit box shows it at the end.
        char cls[64] = {};
        GetClassNameA(edit, cls, sizeof cls);
        const DWORD caret = std::strcmp(cls, "Scintilla") == 0
                                ? static_cast<DWORD>(SendMessageA(edit, 2008, 0, 0))
                                : end;
        tool::say("caret=" + std::to_string(caret));
        tool::say("selection=" + std::to_string(start) + ".." + std::to_string(end));
        return 0;
    }
    if (mode == "state") {
        HWND edit = editor(which);
        if (!edit) return 1;
        tool::say("modified=" + std::to_string(SendMessageA(edit, EM_GETMODIFY, 0, 0) ? 1 : 0));
        tool::say("can-undo=" + std::to_string(SendMessageA(edit, EM_CANUNDO, 0, 0) ? 1 : 0));
        tool::say("first-line=" + std::to_string(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0)));
        return 0;
    }
    if (mode == "put-user") return putUser();
    if (mode == "dump-user") return dumpUser();
    std::fprintf(
        stderr,
        "usage: snap_probe text|caret|state|put-user|dump-user [notepad|wordpad|CAPTION]\n");
    return 2;
}
