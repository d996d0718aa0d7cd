#pragma once
// UTF-8 inside the program, UTF-16 for the W functions of the system.
#include <string>

namespace snapkin::win32 {

// Invalid bytes become U+FFFD.
std::wstring toUtf16(const std::string& text);
std::string toUtf8(const std::wstring& text);

} // namespace snapkin::win32
