// The clipboard image file as a restore reads it, from memory and from a file, through the
// fake clipboard. Whatever the bytes, the clipboard ends closed and used by the rules, and
// what was restored saves to an image that restores to the same records.
#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "fuzz_support.h"

using namespace snapkin;

namespace {

Bytes saveToMemory(Program& program) {
    Bytes image;
    ClipboardSession session = openClipboard(program.platform);
    saveClipboardToMemory(session, image);
    return image;
}

void checkClipboard(fuzz::FuzzProgram& f) {
    FUZZ_CHECK(!f.desktop.clipboard.isOpen());
    FUZZ_CHECK(f.desktop.clipboard.misuse.empty());
    FUZZ_CHECK(f.program.clipStore.restoreBusy == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::input(data, size);
    fuzz::FuzzProgram f;

    FUZZ_CHECK(restoreClipboardFromMemory(f.program, bytes, 1));
    checkClipboard(f);
    const Bytes fromMemory = saveToMemory(f.program);
    checkClipboard(f);

    fuzz::writeFile(f, "Clip.sav", bytes);
    FUZZ_CHECK(restoreClipboardFromFile(f.program, f.folder.file("Clip.sav"), 1));
    checkClipboard(f);
    FUZZ_CHECK(saveToMemory(f.program) == fromMemory);

    // A saved image holds only records a restore keeps. Names are cut to 253 characters as
    // they are saved, so a longer one comes back as another format; from the second save on,
    // the image restores to itself.
    FUZZ_CHECK(restoreClipboardFromMemory(f.program, fromMemory, 0));
    checkClipboard(f);
    const Bytes second = saveToMemory(f.program);
    FUZZ_CHECK(restoreClipboardFromMemory(f.program, second, 0));
    checkClipboard(f);
    FUZZ_CHECK(saveToMemory(f.program) == second);
    return 0;
}
