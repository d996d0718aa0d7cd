// A snapshot slot as the list shows it when the pointer moves over its row: the preview (a
// picture when the description file's body is one, else the extract of the Unicode text in the
// image file, else the description file's text) and the row's caption (the slot's text file
// where it belongs to the description, else the description). The input holds the description
// file, then the text file, then the image file.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_support.h"
#include "snap/slot_text_file.h"
#include "snap/snapshot_store.h"
#include "snap/unicode_extract.h"
#include "util/byte_stream.h"
#include "util/unicode_text.h"
#include "viewer/snapshot_list.h"

using namespace snapkin;

namespace {

// 1000 characters, each tab widened to six, and the end-of-document note.
constexpr std::size_t kLongestExtract = 6000 + 19;

void checkShown(const std::string& text) {
    FUZZ_CHECK(isUtf8(text));
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        FUZZ_CHECK(code >= 32 || code == '\r' || code == '\n');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string tmb = in.ConsumeRandomLengthString(1 << 16);
    const std::string uni = in.ConsumeRandomLengthString(kSlotTextFileLimit + 16);
    const Bytes img = in.ConsumeRemainingBytes<std::uint8_t>();

    fuzz::FuzzProgram f;
    f.folder.write("Data/" + slotDescriptionName(0), Bytes(tmb.begin(), tmb.end()));
    f.folder.write("Data/" + slotTextName(0), Bytes(uni.begin(), uni.end()));
    f.folder.write("Data/" + slotImageName(0), img);
    f.program.snap.lastSlot = 0;

    // The text file: read back only as its writer writes it, for its own description.
    const std::string description = tmb.size() > 50 ? tmb.substr(tmb.size() - 50) : "";
    const std::optional<SlotText> text = decodeSlotText(uni, description);
    if (text) {
        FUZZ_CHECK(encodeSlotText(*text, description) == uni);
        checkShown(text->row);
    }

    MemorySource source(img);
    const std::optional<std::string> extract =
        unicodeExtract(source, text ? text->rule : ExtractRule::Marked);
    if (extract) {
        checkShown(*extract);
        FUZZ_CHECK(codePointsOfUtf8(*extract).size() <= kLongestExtract);
    }
    const std::string shown = slotPreviewText(f.program, 0);
    FUZZ_CHECK(isUtf8(shown));
    if (tmb.size() <= static_cast<std::size_t>(kDescriptionLength))
        FUZZ_CHECK(shown == kMissingDescriptionText);
    else if (extract)
        FUZZ_CHECK(shown == *extract);
    else
        FUZZ_CHECK(shown == f.desktop.codePage.toUtf8(tmb.substr(0, tmb.size() - 50)));

    scanSnapshots(f.program);
    FUZZ_CHECK(isUtf8(f.desktop.rows.captions[0]));
    clipFrameMouseMove(f.program, 0);
    FUZZ_CHECK(f.program.viewer.selectedRow == 0);
    return 0;
}
