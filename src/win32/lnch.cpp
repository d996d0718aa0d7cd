// lnch.exe: starts the command line that Snapkin left in "lnch.dat" beside this program, and
// removes the file, so each command is started once. A missing or empty file starts nothing.
// A GUI program, so no console window flashes up on the way.
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string ownFolder() {
    char buf[MAX_PATH + 1];
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string path(buf, n < MAX_PATH ? n : 0);
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The whole file, at most the longest command line Windows accepts.
bool readCommand(const std::string& path, std::string& command) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::vector<char> buf(32767);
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
    const std::string folder = ownFolder();
    if (folder.empty()) return 1; // never a "lnch.dat" of the current folder instead
    const std::string dataPath = folder + "lnch.dat";
    std::string command;
    if (!readCommand(dataPath, command)) return 1;
    DeleteFileA(dataPath.c_str());
    if (command.empty()) return 0;

    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &si, &pi))
        return 2;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 0;
}
