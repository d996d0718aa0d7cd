// The Data folder as the snapshot scan finds it, with odd files among the slots: names with
// odd numbers, cases and endings, folders and hidden files where slots would be, and slot
// files of any length. The scan, the store with its rotation, the duplicate check and the
// preview then run over it. Whatever the folder holds, the newest slot stays a slot and every
// caption fits a row.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "snap/description_file.h"
#include "snap/snapshot_store.h"
#include "util/unicode_text.h"
#include "viewer/snapshot_list.h"

using namespace snapkin;

namespace {

constexpr const char* kEndings[] = {".img", ".tmb", ".IMG", ".Img", ".img.tmb", "", ".imgx"};

// A file name in the Data folder: usually a slot's, sometimes anything that starts the same.
std::string oddName(FuzzedDataProvider& in) {
    std::string name = in.ConsumeBool() ? "Clip" : "cLIP";
    if (in.ConsumeBool()) {
        name += std::to_string(in.ConsumeIntegralInRange<int>(0, 40));
    } else {
        for (char c : in.ConsumeRandomLengthString(12))
            if (c != '/' && c != '\0') name += c;
    }
    name += kEndings[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEndings) - 1)];
    return name;
}

void addFile(fuzz::FuzzProgram& f, FuzzedDataProvider& in) {
    const std::string name = oddName(in);
    const std::string path = f.dataFile(name);
    std::error_code ec;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        std::filesystem::create_directory(path, ec);
        break;
    case 1:
        f.desktop.files.hidden.insert(path);
        [[fallthrough]];
    default: {
        const std::string body = in.ConsumeRandomLengthString(200);
        f.folder.write("Data/" + name, Bytes(body.begin(), body.end()));
    }
    }
}

void writeText(fuzz::FuzzProgram& f, const std::string& name, const std::string& text) {
    f.folder.write("Data/" + name, Bytes(text.begin(), text.end()));
}

void checkState(fuzz::FuzzProgram& f) {
    FUZZ_CHECK(f.program.snap.lastSlot >= -1 && f.program.snap.lastSlot < kSlotCount);
    for (int row = 0; row < kSlotCount; ++row) {
        // A row is at most the description's 50 characters; from the Unicode row file those
        // are UTF-8, so a character may take up to four bytes. The row shows what is kept.
        const std::string& caption = f.program.snap.captions[static_cast<std::size_t>(row)];
        FUZZ_CHECK(codePointsOfUtf8(caption).size() <= kDescriptionSize);
        FUZZ_CHECK(f.desktop.rows.captions[static_cast<std::size_t>(row)] == caption);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    fuzz::FuzzProgram f;
    const int files = in.ConsumeIntegralInRange<int>(0, 40);
    for (int i = 0; i < files; ++i)
        addFile(f, in);
    if (in.ConsumeBool()) writeText(f, kRotationSideFileName, in.ConsumeRandomLengthString(200));

    scanSnapshots(f.program);
    checkState(f);
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            writeText(f, kScratchImageName, in.ConsumeRandomLengthString(64));
            writeText(f, kScratchDescriptionName, in.ConsumeRandomLengthString(120));
            break;
        case 1:
            storeCapture(f.program, in.ConsumeRandomLengthString(80));
            break;
        case 2:
            rotateSnapshots(f.program);
            break;
        case 3:
            clipFrameMouseMove(f.program, in.ConsumeIntegralInRange<int>(-1, kSlotCount));
            break;
        default:
            scanSnapshots(f.program);
            break;
        }
        checkState(f);
    }
    return 0;
}
