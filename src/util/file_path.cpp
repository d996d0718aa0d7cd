/*
 * Converts between the program's UTF-8 paths and the forms the libraries open. On Windows,
 * filePath widens to UTF-16 and adds the long form's prefix through longFormOf. utf8Path takes
 * that prefix off again. Elsewhere, the bytes pass through unchanged.
 */
#include "util/file_path.h"

#include "util/unicode_text.h"

namespace snapkin {

namespace {

constexpr std::u16string_view kLongPrefix = u"\\\\?\\";
constexpr std::u16string_view kLongUncPrefix = u"\\\\?\\UNC\\";

bool hasDrive(std::u16string_view path) {
    return path.size() >= 3 && path[1] == u':' && path[2] == u'\\' &&
           ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

} // namespace

std::u16string longFormOf(std::u16string_view path) {
    // Shorter paths, and paths already carrying the prefix, are returned unchanged.
    if (path.size() < kLongPathFrom || path.starts_with(kLongPrefix)) return std::u16string(path);
    // "C:\dir\..." becomes "\\?\C:\dir\...".
    if (hasDrive(path)) return std::u16string(kLongPrefix) + std::u16string(path);
    // "\\server\share\x" loses its two leading backslashes and becomes "\\?\UNC\server\share\x";
    // device paths beginning "\\.\" are excluded. Relative paths fall through unchanged.
    if (path.starts_with(u"\\\\") && !path.starts_with(u"\\\\.\\"))
        return std::u16string(kLongUncPrefix) + std::u16string(path.substr(2));
    return std::u16string(path);
}

#ifdef _WIN32

// The wstring is copied unit for unit from the UTF-16 string, which is exact only when both units
// have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide paths are UTF-16");

std::filesystem::path filePath(std::string_view utf8) {
    const std::u16string wide = longFormOf(utf16Of(utf8));
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::string utf8Path(const std::filesystem::path& path) {
    const std::u16string copy(path.native().begin(), path.native().end());
    std::u16string_view wide = copy;
    // The UNC prefix is checked before the plain one, since it begins with the plain prefix and
    // would otherwise leave "UNC\" in the path.
    if (wide.starts_with(kLongUncPrefix))
        return "\\\\" + utf8OfUtf16(wide.substr(kLongUncPrefix.size()));
    if (wide.starts_with(kLongPrefix)) wide.remove_prefix(kLongPrefix.size());
    return utf8OfUtf16(wide);
}

std::FILE* openFile(const std::string& utf8, const char* mode) {
    // The mode letters are ASCII, so widening each char keeps them exact.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(filePath(utf8).c_str(), wideMode.c_str());
}

#else

std::filesystem::path filePath(std::string_view utf8) {
    return std::filesystem::path(std::string(utf8));
}

std::string utf8Path(const std::filesystem::path& path) {
    return path.native();
}

std::FILE* openFile(const std::string& utf8, const char* mode) {
    return std::fopen(utf8.c_str(), mode);
}

#endif

} // namespace snapkin
