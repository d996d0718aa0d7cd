/*
 * Cuts a snapshot's copied text down to the extract its description shows, for single-byte text
 * and for code points, with one template per step and one overload per character type. Every
 * extract first drops the text from its first NUL on. A marked extract then picks a window that
 * starts up to 50 characters before the caret marker, and every extract is bounded to
 * kExtractLimit characters and cleaned of control characters. The marker outcome is judged on the
 * text cut at its NUL, whatever window is chosen.
 */
#include "snap/text_extract.h"

#include <type_traits>

namespace snapkin {

namespace {

constexpr std::size_t kBeforeMarker = 50;    // characters kept in front of the marker
constexpr std::size_t kLatestLineStart = 40; // a line break after this is too near the marker
constexpr std::string_view kEndOfDocument = "\r\n<End of document>";

// An ASCII literal in the text's character type.
template <typename Char> std::basic_string<Char> literal(std::string_view ascii) {
    // Each ASCII byte becomes one Char, so the same marker and notice strings serve char and
    // char32_t text.
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

template <typename Char> MarkerOutcome outcomeOf(std::basic_string_view<Char> text) {
    const std::basic_string<Char> marker = literal<Char>(kCaretMarker);
    if (text.find(marker) == std::basic_string_view<Char>::npos) return MarkerOutcome::None;
    // Alone needs an exact match: "(!) " with a trailing space counts as Inside.
    return text == marker ? MarkerOutcome::Alone : MarkerOutcome::Inside;
}

template <typename Char> std::basic_string_view<Char> cutAtNulOf(std::basic_string_view<Char> d) {
    // With no NUL, find gives npos and substr(0, npos) keeps the whole view.
    return d.substr(0, d.find(Char(0)));
}

template <typename Char> std::basic_string<Char> boundAndCleanOf(std::basic_string_view<Char> t) {
    // The bound comes before tabs are widened, so 1000 tabs still become 6000 spaces.
    t = t.substr(0, kExtractLimit);
    std::basic_string<Char> out;
    out.reserve(t.size());
    for (Char c : t) {
        // Comparing unsigned keeps char bytes of 128 and above, which a signed char would make
        // negative and drop.
        const auto code = static_cast<std::make_unsigned_t<Char>>(c);
        if (code == '\t')
            out.append(6, Char(' '));
        else if (code >= 32 || code == '\r' || code == '\n')
            out.push_back(c);
    }
    return out;
}

template <typename Char>
BasicMarkedExtract<Char> markedExtractOf(std::basic_string_view<Char> data) {
    using View = std::basic_string_view<Char>;
    const View text = cutAtNulOf(data);
    BasicMarkedExtract<Char> result;
    result.outcome = outcomeOf(text);

    const std::size_t marker = text.find(literal<Char>(kCaretMarker));
    // A marker at index 30 leaves fewer than 50 characters before it, so the extract starts at the
    // text's start.
    if (marker == View::npos || marker < kBeforeMarker) {
        result.extract = boundAndCleanOf(text);
        return result;
    }
    // The marker is now the 51st character; a carriage return among the first 40 starts the
    // extract, the one nearest the marker winning.
    View window = text.substr(marker - kBeforeMarker);
    // A carriage return at window index 12 and another at 35 give 35; remove_prefix keeps the '\r'
    // itself as the extract's first character.
    const std::size_t lineBreak = window.substr(0, kLatestLineStart).rfind(Char('\r'));
    if (lineBreak != View::npos) window.remove_prefix(lineBreak);
    // Without a line break the window holds at least the 50 characters plus the marker, so only a
    // line break makes it short: a text ending at the marker with '\r' at 35 leaves 53 - 35 = 18
    // characters, and the end notice is added.
    if (window.size() >= kBeforeMarker) {
        result.extract = boundAndCleanOf(window);
    } else {
        std::basic_string<Char> shortTail(window);
        shortTail += literal<Char>(kEndOfDocument);
        result.extract = boundAndCleanOf(View(shortTail));
    }
    return result;
}

} // namespace

std::string_view cutAtNul(std::string_view data) {
    return cutAtNulOf(data);
}
std::u32string_view cutAtNul(std::u32string_view data) {
    return cutAtNulOf(data);
}

std::string boundAndClean(std::string_view text) {
    return boundAndCleanOf(text);
}
std::u32string boundAndClean(std::u32string_view text) {
    return boundAndCleanOf(text);
}

MarkedExtract markedExtract(std::string_view data) {
    return markedExtractOf(data);
}
BasicMarkedExtract<char32_t> markedExtract(std::u32string_view data) {
    return markedExtractOf(data);
}

std::string plainExtract(std::string_view data) {
    return boundAndCleanOf(cutAtNulOf(data));
}
std::u32string plainExtract(std::u32string_view data) {
    return boundAndCleanOf(cutAtNulOf(data));
}

} // namespace snapkin
