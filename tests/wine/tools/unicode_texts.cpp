// Reads, and sets when asked, the texts of a window's controls as Unicode, as another program
// sees them through the W functions.
//
//   unicode_texts.exe CAPTION [ID HEX ...]
//
// For each pair ID HEX it first sends the control with that id the text HEX (UTF-8 in hex
// digits) with WM_SETTEXT, then prints one line per control of the window that has an id and
// a text: "control <id> <text>", the text in JSON string form with every character outside
// printable ASCII written as \uXXXX. Exit code 2 when no window has the caption.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring fromHexUtf8(const char* hex) {
    std::string bytes;
    for (const char* p = hex; p[0] && p[1]; p += 2)
        bytes.push_back(static_cast<char>(std::strtol(std::string(p, 2).c_str(), nullptr, 16)));
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(),
                            n);
    return out;
}

std::string json(const std::wstring& text) {
    std::string out = "\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + "\"";
}

struct Search {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK findId(HWND child, LPARAM lp) {
    auto* search = reinterpret_cast<Search*>(lp);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
}

BOOL CALLBACK printText(HWND child, LPARAM) {
    const int id = GetDlgCtrlID(child);
    const int length = GetWindowTextLengthW(child);
    if (id <= 0 || length <= 0) return TRUE;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
    std::printf("control %d %s\n", id, json(text).c_str());
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    HWND window = FindWindowA(nullptr, argv[1]);
    if (!window) {
        std::printf("no window\n");
        return 2;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        Search search{std::atoi(argv[i])};
        EnumChildWindows(window, findId, reinterpret_cast<LPARAM>(&search));
        if (!search.found) return 3;
        SendMessageW(search.found, WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(fromHexUtf8(argv[i + 1]).c_str()));
    }
    EnumChildWindows(window, printText, 0);
    std::fflush(stdout);
    return 0;
}
