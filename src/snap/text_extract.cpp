#include "snap/text_extract.h"

namespace snapkin {

namespace {

constexpr std::size_t kExtractLimit = 1000;
constexpr std::size_t kBeforeMarker = 50;    // characters kept in front of the marker
constexpr std::size_t kLatestLineStart = 40; // a line break after this is too near the marker
constexpr std::string_view kEndOfDocument = "\r\n<End of document>";

MarkerOutcome outcomeOf(std::string_view text) {
    if (text.find(kCaretMarker) == std::string_view::npos) return MarkerOutcome::None;
    return text == kCaretMarker ? MarkerOutcome::Alone : MarkerOutcome::Inside;
}

} // namespace

std::string_view cutAtNul(std::string_view data) {
    return data.substr(0, data.find('\0'));
}

std::string boundAndClean(std::string_view text) {
    text = text.substr(0, kExtractLimit);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code == '\t')
            out.append(6, ' ');
        else if (code >= 32 || code == '\r' || code == '\n')
            out.push_back(c);
    }
    return out;
}

MarkedExtract markedExtract(std::string_view data) {
    std::string_view text = cutAtNul(data);
    MarkedExtract result;
    result.outcome = outcomeOf(text);

    const std::size_t marker = text.find(kCaretMarker);
    if (marker == std::string_view::npos || marker < kBeforeMarker) {
        result.extract = boundAndClean(text);
        return result;
    }
    // The marker is now the 51st character; a carriage return among the first 40 starts the
    // extract, the one nearest the marker winning.
    std::string_view window = text.substr(marker - kBeforeMarker);
    const std::size_t lineBreak = window.substr(0, kLatestLineStart).rfind('\r');
    if (lineBreak != std::string_view::npos) window.remove_prefix(lineBreak);
    if (window.size() >= kBeforeMarker) {
        result.extract = boundAndClean(window);
    } else {
        std::string shortTail(window);
        shortTail += kEndOfDocument;
        result.extract = boundAndClean(shortTail);
    }
    return result;
}

std::string plainExtract(std::string_view data) {
    return boundAndClean(cutAtNul(data));
}

} // namespace snapkin
