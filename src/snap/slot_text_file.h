#pragma once
// A slot's Unicode text file ("Clip7.uni", "Test.uni" for the scratch pair), beside the files
// whose bytes are fixed: the row's description with the window's caption as the system gives
// it in Unicode, and which extract rule cuts the slot's Unicode text for the preview. UTF-8,
// four lines, each ended by a line feed:
//
//   Snapkin slot text 1
//   description <the description file's last 50 bytes, as 100 lower-case hex digits>
//   extract marked|plain
//   row <the description in Unicode, cut or padded with spaces to 50 characters>
//
// The description line ties the file to its description file: a file left behind by a program
// that moved the description files without it reads as missing, as does a cut or damaged one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace snapkin {

class FileAttributes;

inline constexpr std::string_view kSlotTextExtension = ".uni";
inline constexpr std::size_t kSlotTextFileLimit = 4096; // a longer file is damaged

// Marked: the primary method's window around the caret marker; plain: the text from its
// start, as the alternative method's extract.
enum class ExtractRule { Marked, Plain };

struct SlotText {
    std::string row; // UTF-8, 50 characters
    ExtractRule rule = ExtractRule::Marked;
    bool operator==(const SlotText&) const = default;
};

// Lower-case hex digits, two per byte: how a file beside a slot names its description.
std::string hexOf(std::string_view bytes);

// `description` is the 50 bytes that end the slot's description file.
std::string encodeSlotText(const SlotText& text, std::string_view description);
// Nothing when the bytes are not such a file, or belong to another description.
std::optional<SlotText> decodeSlotText(std::string_view bytes, std::string_view description);

// Replaces the file whole; false (and no file left) when it could not be written.
bool writeSlotTextFile(FileAttributes& attrs, const std::string& path, const SlotText& text,
                       std::string_view description);
// Never creates the file; nothing when it is missing, unreadable or damaged.
std::optional<SlotText> readSlotTextFile(const std::string& path, std::string_view description);

} // namespace snapkin
