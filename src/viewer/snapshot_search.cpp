#include "viewer/snapshot_search.h"

#include <algorithm>

#include "util/case_fold.h"
#include "util/unicode_text.h"

namespace snapkin {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The byte length of the UTF-8 sequence that starts with `lead`; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The byte in `text` where the character stands that is at byte `foldedAt` of its folded form.
// Folding maps each character to one character, so the two are walked side by side.
std::size_t textOffset(std::string_view text, std::string_view folded, std::size_t foldedAt) {
    std::size_t t = 0, f = 0;
    while (f < foldedAt && t < text.size() && f < folded.size()) {
        t += sequenceLength(static_cast<unsigned char>(text[t]));
        f += sequenceLength(static_cast<unsigned char>(folded[f]));
    }
    return std::min(t, text.size());
}

} // namespace

std::vector<std::string> searchWords(std::string_view query) {
    std::vector<std::string> words;
    const std::string folded = foldedUtf8(query);
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && isBlank(folded[i]))
            ++i;
        std::size_t end = i;
        while (end < folded.size() && !isBlank(folded[end]))
            ++end;
        if (end > i) words.push_back(folded.substr(i, end - i));
        i = end;
    }
    return words;
}

std::optional<std::size_t> findAllWords(std::string_view folded,
                                        const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    std::optional<std::size_t> first;
    for (const std::string& word : words) {
        const std::size_t at = folded.find(word);
        if (at == std::string_view::npos) return std::nullopt;
        if (!first) first = at;
    }
    return first;
}

std::string markedLine(std::string_view text, std::string_view folded, std::size_t at,
                       std::size_t length, std::size_t width) {
    const std::size_t begin = textOffset(text, folded, at);
    const std::size_t end = textOffset(text, folded, at + length);
    std::size_t lineStart = text.find_last_of("\r\n", begin == 0 ? 0 : begin - 1);
    lineStart = (lineStart == std::string_view::npos || begin == 0) ? 0 : lineStart + 1;
    std::size_t lineEnd = text.find_first_of("\r\n", end);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::u32string before = codePointsOfUtf8(text.substr(lineStart, begin - lineStart));
    const std::u32string word = codePointsOfUtf8(text.substr(begin, end - begin));
    std::u32string after = codePointsOfUtf8(text.substr(end, lineEnd - end));
    const std::size_t room = width > word.size() ? (width - word.size()) / 2 : 0;
    std::string line;
    if (before.size() > room) {
        before = before.substr(before.size() - room);
        line = "…";
    }
    const bool cutAfter = after.size() > room;
    if (cutAfter) after.resize(room);
    line += utf8Of(before) + "»" + utf8Of(word) + "«" + utf8Of(after);
    if (cutAfter) line += "…";
    for (char& c : line)
        if (c == '\t') c = ' ';
    return line;
}

} // namespace snapkin
