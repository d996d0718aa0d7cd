#pragma once
// The preview's text of a snapshot, cut from the Unicode text (format 13) of its clipboard
// image file by the rules of the description file's extract, counted in characters.
#include <cstddef>
#include <optional>
#include <string>

#include "snap/slot_text_file.h"

namespace snapkin {

class ByteSource;

// At most this much of the Unicode text is read: half a million characters.
inline constexpr std::size_t kUnicodeTextReadLimit = 1024 * 1024;

// The extract in UTF-8. Nothing when the image holds no Unicode text or cannot be read, and
// for a marked extract whose marker the part read does not show with the extract after it.
std::optional<std::string> unicodeExtract(ByteSource& image, ExtractRule rule);
std::optional<std::string> unicodeExtractOfFile(const std::string& imagePath, ExtractRule rule);

// A stored snapshot's whole Unicode text in UTF-8, uncut, the caret marker taken out where the
// snapshot pasted one (as its Unicode text file beside `imagePath` says; a missing one means
// it did). Nothing when the image holds no Unicode text or cannot be read.
std::optional<std::string> wholeSnapshotText(const std::string& imagePath,
                                             const std::string& slotTextPath,
                                             const std::string& description);

} // namespace snapkin
