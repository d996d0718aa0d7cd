/*
 * Encodes and decodes the four-line slot text file, and reads and writes it whole. Decoding
 * accepts only an exact format line, the hex of this slot's description, a known extract rule and
 * a 50-character row, so any other file reads as missing. Reading takes one byte past the size
 * limit so that an overlong file is refused.
 */
#include "snap/slot_text_file.h"

#include <array>

#include "snap/description_file.h"
#include "util/binary_file.h"
#include "util/unicode_text.h"

namespace snapkin {

namespace {

constexpr std::string_view kSlotTextFirstLine = "Snapkin slot text 1";
constexpr std::string_view kSlotTextDescriptionKey = "description ";
constexpr std::string_view kExtractKey = "extract ";
constexpr std::string_view kRowKey = "row ";
constexpr std::string_view kMarked = "marked";
constexpr std::string_view kPlain = "plain";

// The text after `key` when the line starts with it.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key) {
    // A line shorter than the key yields a shorter substring, which never equals the key.
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return line.substr(key.size());
}

bool isRowText(std::string_view row) {
    // A row must be valid UTF-8 with no control characters, so no line feed can hide in it, and
    // exactly 50 code points.
    if (!isUtf8(row)) return false;
    for (char c : row)
        if (static_cast<unsigned char>(c) < 32) return false;
    return codePointsOfUtf8(row).size() == kDescriptionSize;
}

} // namespace

std::string hexOf(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x4A becomes "4a", high nibble first; a 50-byte description gives 100 digits.
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::string encodeSlotText(const SlotText& text, std::string_view description) {
    std::string out(kSlotTextFirstLine);
    out += '\n';
    out += kSlotTextDescriptionKey;
    out += hexOf(description);
    out += '\n';
    out += kExtractKey;
    out += text.rule == ExtractRule::Plain ? kPlain : kMarked;
    out += '\n';
    out += kRowKey;
    // The row is fitted here so that its line meets the 50-character test decoding applies.
    out += fitCharacters(text.row, kDescriptionSize);
    out += '\n';
    return out;
}

std::optional<SlotText> decodeSlotText(std::string_view bytes, std::string_view description) {
    if (bytes.size() > kSlotTextFileLimit || description.size() != kDescriptionSize)
        return std::nullopt;
    // Four lines, the last one ended too: a file cut anywhere lacks its final line feed.
    std::array<std::string_view, 4> lines;
    // Each line must end in a line feed, so a file cut anywhere in its fourth line fails here.
    for (std::string_view& line : lines) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
    }
    if (!bytes.empty() || lines[0] != kSlotTextFirstLine) return std::nullopt;
    const auto hex = valueOf(lines[1], kSlotTextDescriptionKey);
    const auto rule = valueOf(lines[2], kExtractKey);
    const auto row = valueOf(lines[3], kRowKey);
    if (!hex || *hex != hexOf(description) || !rule || (*rule != kMarked && *rule != kPlain) ||
        !row || !isRowText(*row))
        return std::nullopt;
    return SlotText{std::string(*row), *rule == kPlain ? ExtractRule::Plain : ExtractRule::Marked};
}

bool writeSlotTextFile(FileAttributes& attrs, const std::string& path, const SlotText& text,
                       std::string_view description) {
    // Not flushed to the disk: a file cut short by a crash reads as missing, which shows the
    // row as the description file has it.
    return writeNewFileOrNone(attrs, path, encodeSlotText(text, description));
}

std::optional<SlotText> readSlotTextFile(const std::string& path, std::string_view description) {
    std::optional<BinaryFile> file = BinaryFile::openForReading(path);
    if (!file) return std::nullopt;
    // Reading one byte past the limit lets decodeSlotText see an overlong file as too long, rather
    // than as a cut one.
    const Bytes bytes = file->read(kSlotTextFileLimit + 1);
    return decodeSlotText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), description);
}

} // namespace snapkin
