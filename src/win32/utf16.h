#pragma once
// UTF-8 inside the program, UTF-16 for the W functions of the system.
#include <string>

namespace snapkin::win32 {

// Invalid bytes, and surrogates without their partner, become U+FFFD.
std::wstring toUtf16(const std::string& text);
std::string toUtf8(const std::wstring& text);
// A path for the system's wide file functions: in the long form ("\\?\...") when it is too
// long for the short one, as the program's own file opening does.
std::wstring toWidePath(const std::string& path);

} // namespace snapkin::win32
