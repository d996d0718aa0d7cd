#pragma once
// The text a snapshot's description file shows: an extract of the copied plain text, read as
// single-byte text, and whether the pasted caret marker came back in it. The same rules cut
// Unicode text, counted in code points, for the preview.
#include <cstddef>
#include <string>
#include <string_view>

namespace snapkin {

inline constexpr std::string_view kCaretMarker = "(!)";
// An extract holds at most this many characters before its tabs are widened.
inline constexpr std::size_t kExtractLimit = 1000;

// none: no marker in the text; alone: the text is only the marker (the copy did not replace
// it); inside: the marker stands somewhere in a longer text.
enum class MarkerOutcome { None, Alone, Inside };

template <typename Char> struct BasicMarkedExtract {
    std::basic_string<Char> extract;
    MarkerOutcome outcome = MarkerOutcome::None;
};
using MarkedExtract = BasicMarkedExtract<char>;

// The plain text up to its first NUL (the terminator of the clipboard's text).
std::string_view cutAtNul(std::string_view data);
std::u32string_view cutAtNul(std::u32string_view data);

// At most 1000 characters, then each tab widened to six spaces and every other control
// character except carriage return and line feed removed.
std::string boundAndClean(std::string_view text);
std::u32string boundAndClean(std::u32string_view text);

// The window around the marker: up to 50 characters before it, starting at a line break
// where one lies at least ten characters before the marker, with "<End of document>" after a
// short tail; the start of the text when the marker is near it or absent.
MarkedExtract markedExtract(std::string_view data);
BasicMarkedExtract<char32_t> markedExtract(std::u32string_view data);

// The text from its start, for captures without a marker.
std::string plainExtract(std::string_view data);
std::u32string plainExtract(std::u32string_view data);

} // namespace snapkin
