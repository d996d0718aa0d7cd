#include "snap/quiet_snapshot.h"

#include <array>
#include <bit>
#include <span>

#include "clipstore/clipboard_image_file.h"
#include "program.h"
#include "snap/description_file.h"
#include "snap/snapshot_store.h"
#include "snap/snapshot_text_file.h"
#include "snap/store_trouble.h"
#include "snap/text_extract.h"
#include "util/file_replacement.h"

namespace snapkin {

namespace {

constexpr std::u16string_view kMarker16 = u"(!)";

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// How many code units of `text` from `at` make one position of the control, and how many
// positions they count for.
struct Step {
    std::size_t units;
    std::uint32_t positions;
};

Step stepAt(std::u16string_view text, std::size_t at, PositionCount count) {
    const char16_t c = text[at];
    const bool pair = at + 1 < text.size();
    switch (count) {
    case PositionCount::Utf16:
    case PositionCount::SingleBytes:
        return {1, 1};
    case PositionCount::LineBreakOnce:
        return c == u'\r' && pair && text[at + 1] == u'\n' ? Step{2, 1} : Step{1, 1};
    case PositionCount::Utf8Bytes:
        if (isHighSurrogate(c) && pair && isLowSurrogate(text[at + 1])) return {2, 4};
        return {1, c < 0x80 ? 1u : c < 0x800 ? 2u : 3u};
    }
    return {1, 1};
}

// The text's bytes as the clipboard holds Unicode text: little-endian, with its terminator.
std::span<const std::uint8_t> unicodeBytes(const std::u16string& text) {
    static_assert(std::endian::native == std::endian::little);
    return {reinterpret_cast<const std::uint8_t*>(text.c_str()), (text.size() + 1) * 2};
}

std::span<const std::uint8_t> bytesWithTerminator(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1};
}

// The scratch pair and its text file, as the key method leaves them for the same text.
bool writeScratch(Program& program, const std::u16string& marked, const std::string& description,
                  const std::string& rowText) {
    CodePage& codePage = *program.platform.codePage;
    const std::string plain = codePage.fromUtf16(marked, false);
    const std::string oem = codePage.fromUtf16(marked, true);
    std::array<std::uint8_t, 4> locale{};
    const std::uint32_t id = codePage.localeId();
    for (std::size_t i = 0; i < locale.size(); ++i)
        locale[i] = static_cast<std::uint8_t>(id >> (8 * i));
    const PredefinedRecord records[] = {{kFormatUnicodeText, unicodeBytes(marked)},
                                        {kFormatLocale, locale},
                                        {kFormatText, bytesWithTerminator(plain)},
                                        {kFormatOemText, bytesWithTerminator(oem)}};
    const std::string& data = program.folders.dataFolder;
    if (!writeImageFile(program, data + kScratchImageName, records)) return false;

    Bytes body;
    putText(body, markedExtract(plain).extract);
    const Bytes tmb = descriptionFileBytes(body, description);
    if (!replaceFile(*program.platform.files, data + kScratchDescriptionName, FileHandle::Unguarded,
                     [&](BinaryFile& file) { return file.write(tmb); }))
        return false;
    writeScratchSlotText(program, {rowText, ExtractRule::Marked}, description);
    writeScratchSnapshotText(program, snapshotTextOfUtf16(unicodeBytes(marked), true), description);
    return true;
}

} // namespace

std::optional<std::size_t> markerIndex(std::u16string_view text, std::uint32_t position,
                                       PositionCount count) {
    std::size_t at = 0;
    std::uint32_t counted = 0;
    while (counted < position) {
        if (at >= text.size()) return std::nullopt;
        const Step step = stepAt(text, at, count);
        // A position inside a character puts the marker before it.
        if (counted + step.positions > position) break;
        at += step.units;
        counted += step.positions;
    }
    return at;
}

QuietOutcome quietSnapshot(Program& program, std::uintptr_t topLevel, EditorSearch search,
                           const std::string& description, const std::string& rowText, bool sound) {
    Platform& p = program.platform;
    if (!p.editors) return QuietOutcome::NotRead;
    std::optional<EditorContents> read = p.editors->readEditor(topLevel, search);
    if (!read) return QuietOutcome::NotRead;
    const std::optional<std::size_t> at =
        markerIndex(read->text, read->selectionStart, read->count);
    if (!at) return QuietOutcome::NotRead;

    // A Data folder that cannot take the snapshot gets none, and no sound.
    if (!readyToStore(program)) return QuietOutcome::NotStored;
    const auto playSound = [&] {
        if (sound && !storeInTrouble(program))
            p.sound->playAsync(program.folders.appFolder + kSnapSound);
    };
    // An empty document copies as the marker alone, which the key method does not store.
    if (read->text.empty()) {
        playSound();
        return QuietOutcome::NotStored;
    }
    std::u16string& marked = read->text;
    marked.insert(*at, kMarker16);
    if (!writeScratch(program, marked, description, rowText)) {
        reportStoreOutcome(program, false);
        return QuietOutcome::NotStored;
    }
    // The quiet method leaves no scratch set behind: its files are renamed into the slot. The
    // sound comes once the snapshot is safe (stored, or the newest slot holds its text).
    const StoreOutcome stored = storeCapture(program, description, ScratchPair::Moved);
    playSound();
    if (stored == StoreOutcome::Stored || stored == StoreOutcome::RowsRotated)
        return QuietOutcome::Stored;
    return QuietOutcome::NotStored;
}

} // namespace snapkin
