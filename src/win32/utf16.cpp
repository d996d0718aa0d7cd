#include "win32/utf16.h"

#include "util/file_path.h"
#include "util/unicode_text.h"

namespace snapkin::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the system's wide text is UTF-16");

std::wstring toUtf16(const std::string& text) {
    const std::u16string wide = utf16Of(text);
    return std::wstring(wide.begin(), wide.end());
}

std::string toUtf8(const std::wstring& text) {
    return utf8OfUtf16(std::u16string(text.begin(), text.end()));
}

std::wstring toWidePath(const std::string& path) {
    const std::u16string wide = longFormOf(utf16Of(path));
    return std::wstring(wide.begin(), wide.end());
}

} // namespace snapkin::win32
