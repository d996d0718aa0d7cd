#pragma once
// Unicode text as the core handles it: UTF-8 in std::string, code points (std::u32string)
// where characters are counted, and the little-endian UTF-16 that clipboard text is stored in.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace snapkin {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Little-endian UTF-16 as code points: a surrogate without its partner becomes U+FFFD, and an
// odd last byte is left out.
std::u32string codePointsOfUtf16(std::span<const std::uint8_t> bytes);

// Code points above U+10FFFF and surrogates become U+FFFD.
std::string utf8Of(std::u32string_view codePoints);

// Bytes that are not UTF-8 become U+FFFD.
std::u32string codePointsOfUtf8(std::string_view utf8);

bool isUtf8(std::string_view bytes);

// UTF-8 as UTF-16, for the system's wide functions: bytes that are not UTF-8 become U+FFFD.
std::u16string utf16Of(std::string_view utf8);
// UTF-16 as UTF-8: a surrogate without its partner becomes U+FFFD.
std::string utf8OfUtf16(std::u16string_view utf16);

// The first `count` characters, or padded on the right with spaces to `count`: a character is
// a code point, so a surrogate pair is never split.
std::string fitCharacters(std::string_view utf8, std::size_t count);

} // namespace snapkin
