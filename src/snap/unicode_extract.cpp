/*
 * Builds the preview's text of a stored snapshot from the Unicode text in its clipboard image
 * file. unicodeExtract reads at most kUnicodeTextReadLimit bytes of that format and turns the
 * UTF-16 into code points. It then applies the same marked or plain rules as the single-byte
 * description and returns UTF-8. It gives nothing when a part read could yield a different extract
 * than the whole text would. wholeSnapshotText instead reads the format's full length and hands it
 * to snapshotTextOfUtf16.
 */
#include "snap/unicode_extract.h"

#include <algorithm>

#include "clipstore/image_format_reader.h"
#include "snap/snapshot_text_file.h"
#include "snap/text_extract.h"
#include "util/binary_file.h"
#include "util/byte_stream.h"
#include "util/unicode_text.h"

namespace snapkin {

std::optional<std::string> unicodeExtract(ByteSource& image, ExtractRule rule) {
    const std::optional<FormatDataHead> data =
        readFormatHead(image, kFormatUnicodeText, kUnicodeTextReadLimit);
    if (!data) return std::nullopt;
    const std::u32string text = codePointsOfUtf16(data->head);
    const std::u32string_view view(text);
    // A head shorter than the format's recorded length means the read stopped at the limit.
    const bool readWhole = static_cast<std::int64_t>(data->head.size()) == data->length;
    // A NUL inside the part read ends the text there, so that part is enough even when it is not
    // the whole.
    if (!readWhole && cutAtNul(view).size() == view.size()) {
        // The text goes on past the part read: its extract must lie whole inside that part. The
        // marker, first found there, starts the window no later than itself, and the window
        // is cut after kExtractLimit characters.
        if (view.size() < kExtractLimit) return std::nullopt;
        if (rule == ExtractRule::Marked) {
            const std::size_t marker = view.find(U"(!)");
            // The window starts no later than the marker, so a marker at 200 needs 1200 code
            // points read; with only 1100 read, nothing is returned.
            if (marker == std::u32string_view::npos || marker + kExtractLimit > view.size())
                return std::nullopt;
        }
    }
    return utf8Of(rule == ExtractRule::Marked ? markedExtract(view).extract : plainExtract(view));
}

std::optional<std::string> unicodeExtractOfFile(const std::string& imagePath, ExtractRule rule) {
    std::optional<BinaryFile> file = BinaryFile::openForReading(imagePath);
    if (!file) return std::nullopt;
    FileSource source(*file);
    return unicodeExtract(source, rule);
}

std::optional<std::string> wholeSnapshotText(const std::string& imagePath,
                                             const std::string& slotTextPath,
                                             const std::string& description) {
    std::optional<BinaryFile> file = BinaryFile::openForReading(imagePath);
    if (!file) return std::nullopt;
    FileSource source(*file);
    // A negative length counts as 0.
    const std::size_t whole = static_cast<std::size_t>(std::max<std::int64_t>(file->length(), 0));
    const std::optional<FormatDataHead> data = readFormatHead(source, kFormatUnicodeText, whole);
    if (!data) return std::nullopt;
    const std::optional<SlotText> slotText = readSlotTextFile(slotTextPath, description);
    // A missing or unreadable slot text file counts as a marked snapshot.
    const bool marked = !slotText || slotText->rule == ExtractRule::Marked;
    return snapshotTextOfUtf16(data->head, marked, data->head.size() * 2);
}

} // namespace snapkin
