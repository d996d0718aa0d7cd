// lnch.exe: starts the command line that Snapkin left in "lnch.dat" beside this program, and
// removes the file, so each command is started once. A missing or empty file starts nothing.
// A GUI program, so no console window flashes up on the way. The command is UTF-8, so a help
// page in a folder named in any script opens; bytes that are not UTF-8 are read in the
// system's ANSI code page.
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring wideCommand(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    UINT page = CP_UTF8;
    int n = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0) {
        page = CP_ACP;
        n = MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    }
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page, 0, bytes.data(), size, out.data(), n);
    return out;
}

// The whole file, at most the longest command line Windows accepts.
bool readCommand(const std::wstring& path, std::string& command) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::vector<char> buf(32767 * 3);
    DWORD got = 0;
    const BOOL ok = ReadFile(file, buf.data(), static_cast<DWORD>(buf.size() - 1), &got, nullptr);
    CloseHandle(file);
    if (!ok) return false;
    command.assign(buf.data(), got);
    // A NUL or line break ends the command if someone left one there.
    command = command.substr(0, command.find_first_of(std::string("\0\r\n", 3)));
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring folder = ownFolder();
    if (folder.empty()) return 1; // never a "lnch.dat" of the current folder instead
    const std::wstring dataPath = folder + L"lnch.dat";
    std::string command;
    if (!readCommand(dataPath, command)) return 1;
    DeleteFileW(dataPath.c_str());
    std::wstring line = wideCommand(command);
    if (line.empty()) return 0;
    if (line.size() > 32766) return 2; // longer than any command line Windows starts

    line.push_back(L'\0'); // CreateProcessW may write into the command line
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
        return 2;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
