#pragma once
// Paths are UTF-8 strings everywhere in the program. The standard library and the C library
// read a narrow path in the system's ANSI code page or their own locale on Windows, so a folder
// named in another script would not open: every file is opened through these, which hand the
// library the path in its own form (UTF-16 on Windows, the bytes as they are elsewhere).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace snapkin {

// Windows opens paths of MAX_PATH (260) characters or more only in their long form.
inline constexpr std::size_t kLongPathFrom = 260;

// A path of kLongPathFrom characters or more, absolute ("C:\..." or "\\server\share\..."),
// gets the long form's prefix on Windows ("\\?\C:\...", "\\?\UNC\server\share\...").
std::filesystem::path filePath(std::string_view utf8);
// The inverse of filePath, the long form's prefix taken off again.
std::string utf8Path(const std::filesystem::path& path);
// std::fopen for a UTF-8 path.
std::FILE* openFile(const std::string& utf8, const char* mode);

// The long form of an absolute Windows path in UTF-16 (what filePath does on Windows): a
// shorter or relative path, or one already in the long form, is returned as it is.
std::u16string longFormOf(std::u16string_view path);

} // namespace snapkin
