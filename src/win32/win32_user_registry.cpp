#include "win32/win32_user_registry.h"

#include <windows.h>

#include <utility>

#include "win32/utf16.h"
#include "win32/win32_platform.h"

namespace snapkin::win32 {

namespace {

class OpenKey {
public:
    OpenKey(const std::string& key, REGSAM access, bool create) {
        const std::wstring path = toUtf16(key);
        result_ = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, access,
                                           nullptr, &key_, nullptr)
                         : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, &key_);
        if (result_ != ERROR_SUCCESS) key_ = nullptr;
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    HKEY get() const { return key_; }
    LONG result() const { return result_; }

private:
    HKEY key_ = nullptr;
    LONG result_ = ERROR_SUCCESS;
};

// A value that grows between asking its size and reading it is asked again, a few times.
constexpr int kReadTries = 3;

} // namespace

std::optional<std::string> Win32UserRegistry::readText(const std::string& key,
                                                       const std::string& name) {
    OpenKey k(key, KEY_QUERY_VALUE, false);
    if (!k.get()) return std::nullopt;
    const std::wstring valueName = toUtf16(name);
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(k.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
        // One more character than the size says, so the text ends with a NUL whatever was
        // stored.
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = size;
        const LONG result = RegQueryValueExW(k.get(), valueName.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(text.data()), &got);
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) return std::nullopt;
        text.resize(got / sizeof(wchar_t));
        text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
        return toUtf8(text);
    }
    return std::nullopt;
}

bool Win32UserRegistry::writeText(const std::string& key, const std::string& name,
                                  const std::string& text) {
    OpenKey k(key, KEY_SET_VALUE, true);
    if (!k.get()) return false;
    const std::wstring value = toUtf16(text);
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(k.get(), toUtf16(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

bool Win32UserRegistry::deleteValue(const std::string& key, const std::string& name) {
    OpenKey k(key, KEY_SET_VALUE, false);
    if (!k.get()) return k.result() == ERROR_FILE_NOT_FOUND; // no key, so no value either
    const LONG result = RegDeleteValueW(k.get(), toUtf16(name).c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

std::string Win32ProgramFile::fullPath() {
    return programPath();
}

} // namespace snapkin::win32
