/*
 * Converts text between UTF-8, UTF-16 (as little-endian bytes or as a u16string) and code points,
 * with the utf8 library doing the UTF-8 work. Each conversion turns what cannot be encoded into
 * U+FFFD: lone surrogates, values past U+10FFFF and invalid UTF-8. The UTF-8 inputs are first
 * cleaned with replace_invalid, so the unchecked conversions after it only ever see valid UTF-8,
 * and code points are screened before each unchecked append. fitCharacters builds on these by
 * decoding to code points, resizing and encoding again.
 */
#include "util/unicode_text.h"

#include <iterator>

#include <utf8.h>

namespace snapkin {

namespace {

bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::u32string codePointsOfUtf16(std::span<const std::uint8_t> bytes) {
    std::u32string out;
    out.reserve(bytes.size() / 2);
    // Integer division drops an odd last byte.
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) -> char32_t {
        // Low byte first: bytes 41 00 give U+0041.
        return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        // The bound check keeps a high surrogate in the last unit from reading past the end; it
        // then falls to the next branch and becomes U+FFFD.
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unit(i + 1))) {
            // Bytes 3D D8 00 DE give units D83D and DE00, so 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            out.push_back(kReplacementCharacter);
        } else {
            out.push_back(u);
        }
    }
    return out;
}

std::string utf8Of(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        // Screening here means the unchecked append never receives a value it cannot encode.
        if (c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c)) c = kReplacementCharacter;
        utf8::unchecked::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
    }
    return out;
}

std::u32string codePointsOfUtf8(std::string_view utf8) {
    std::string valid;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid),
                          static_cast<std::uint32_t>(kReplacementCharacter));
    std::u32string out;
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

bool isUtf8(std::string_view bytes) {
    return utf8::is_valid(bytes.begin(), bytes.end());
}

std::u16string utf16Of(std::string_view utf8) {
    std::string valid;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(valid),
                          static_cast<std::uint32_t>(kReplacementCharacter));
    std::u16string out;
    // The cleaned UTF-8 length bounds the result, since each UTF-8 byte yields at most one UTF-16
    // unit.
    out.reserve(valid.size());
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string utf8OfUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // Surrogates are paired by hand, as in codePointsOfUtf16, so a lone one becomes U+FFFD
        // instead of reaching the unchecked append.
        if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = kReplacementCharacter;
        }
        utf8::unchecked::append(static_cast<std::uint32_t>(c), std::back_inserter(out));
    }
    return out;
}

std::string fitCharacters(std::string_view utf8, std::size_t count) {
    std::u32string text = codePointsOfUtf8(utf8);
    // Cutting and padding count code points, not bytes: "héllo" with 3 gives "hél", and with 7
    // gives "héllo" and two spaces.
    text.resize(count, U' ');
    return utf8Of(text);
}

} // namespace snapkin
