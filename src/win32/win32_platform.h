#pragma once
// The real implementations of the platform interfaces, over the Win32 API.
#include "platform/platform.h"
#include "win32/win32_crypto.h"
#include "win32/win32_editor_reader.h"
#include "win32/win32_editor_selection.h"
#include "win32/win32_window_system.h"

namespace snapkin::win32 {

class Win32FileAttributes : public FileAttributes {
public:
    bool plainSearchFinds(const std::string& path) override;
    bool resetToNormal(const std::string& path) override;
};

class Win32Clock : public Clock {
public:
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
    std::string timeOfDay() override;
};

// The system's ANSI code page.
class Win32CodePage : public CodePage {
public:
    std::string toUtf8(std::string_view systemText) override;
    std::string fromUtf16(std::u16string_view text, bool oem) override;
    std::uint32_t localeId() override;
};

class Win32Sound : public Sound {
public:
    void playAsync(const std::string& path) override;
};

struct Win32Platform {
    Win32FileAttributes files;
    Win32Clock clock;
    Win32Sound sound;
    Win32WindowSystem windows;
    Win32EditorSelection selection;
    Win32EditorReader editors;
    Win32CodePage codePage;
    Win32Crypto crypto;
};

// The full path of the running exe, and the folder it is in (UTF-8).
std::string programPath();
std::string programFolder();

} // namespace snapkin::win32
