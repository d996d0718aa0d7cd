/*
 * Turns a clipboard's UTF-16 text into the snapshot text and writes and reads it as a file.
 * header() builds the first line and the description line. encodeSnapshotText puts that header
 * before the text. decodeSnapshotText accepts bytes only when they begin with the header rebuilt
 * from the caller's description.
 */
#include "snap/snapshot_text_file.h"

#include <algorithm>

#include "snap/description_file.h"
#include "snap/slot_text_file.h"
#include "snap/text_extract.h"
#include "util/binary_file.h"
#include "util/unicode_text.h"

namespace snapkin {

namespace {

constexpr std::string_view kFirstLine = "Snapkin snapshot text 1\n";
constexpr std::string_view kDescriptionKey = "description ";

std::string header(std::string_view description) {
    std::string out(kFirstLine);
    out += kDescriptionKey;
    out += hexOf(description);
    out += '\n';
    return out;
}

// Cuts UTF-8 to at most `limit` bytes without splitting a character.
std::string_view cutUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) to a character's first byte. Example:
    // "abcd" followed by a 3-byte character, limit 5: text[5] is a continuation byte, so end
    // becomes 4 and the result is "abcd".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

std::string snapshotTextOfUtf16(std::span<const std::uint8_t> utf16, bool markerPasted,
                                std::size_t limit) {
    // Four bytes of UTF-8 at most per UTF-16 unit read: the limit is never short of text.
    const std::size_t units = std::min(utf16.size() / 2, limit);
    std::u32string text = codePointsOfUtf16(utf16.first(units * 2));
    text = std::u32string(cutAtNul(std::u32string_view(text)));
    if (markerPasted) {
        const std::u32string marker = codePointsOfUtf8(kCaretMarker);
        const std::size_t at = text.find(marker);
        // Only the first occurrence of the marker is removed; any later ones stay in the text.
        if (at != std::u32string::npos) text.erase(at, marker.size());
    }
    return std::string(cutUtf8(utf8Of(text), limit));
}

std::string encodeSnapshotText(std::string_view text, std::string_view description) {
    return header(description) + std::string(text);
}

std::optional<std::string> decodeSnapshotText(std::string_view bytes,
                                              std::string_view description) {
    // A description of any other length cannot belong to a written file, so it is refused before
    // any comparison.
    if (description.size() != kDescriptionSize) return std::nullopt;
    const std::string expected = header(description);
    // When the bytes are shorter than the header, substr returns them whole and the comparison
    // fails instead of reading past the end.
    if (bytes.substr(0, expected.size()) != expected) return std::nullopt;
    bytes.remove_prefix(expected.size());
    return std::string(cutUtf8(bytes, kSnapshotTextLimit));
}

bool writeSnapshotTextFile(FileAttributes& attrs, const std::string& path, std::string_view text,
                           std::string_view description) {
    return writeNewFileOrNone(attrs, path, encodeSnapshotText(text, description));
}

std::optional<std::string> readSnapshotTextFile(const std::string& path,
                                                std::string_view description) {
    std::optional<BinaryFile> file = BinaryFile::openForReading(path);
    if (!file) return std::nullopt;
    const std::int64_t most =
        static_cast<std::int64_t>(header(description).size() + kSnapshotTextLimit);
    // Taking the smaller of the file's length and the cap reads a short file whole and a long one
    // only as far as the decoder can use.
    const Bytes bytes = file->read(static_cast<std::size_t>(std::min(file->length(), most)));
    return decodeSnapshotText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), description);
}

std::string withWindowsLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // A "\r\n" pair is copied once, and a lone '\r' also becomes "\r\n". Example:
            // "a\rb\r\nc\n" becomes "a\r\nb\r\nc\r\n".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace snapkin
