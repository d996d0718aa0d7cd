#pragma once
// Letters compared without regard to case, in the scripts users type most: Latin (with its
// accented letters), Greek, Cyrillic, Armenian and the full-width Latin letters. One code
// point folds to one code point, so a folded text keeps its characters' places.
#include <string>
#include <string_view>

namespace snapkin {

// The small letter of a capital one (final sigma folds to sigma); any other code point as it is.
char32_t foldCase(char32_t c);

// UTF-8 text with every code point folded; bytes that are not UTF-8 become U+FFFD.
std::string foldedUtf8(std::string_view utf8);

} // namespace snapkin
