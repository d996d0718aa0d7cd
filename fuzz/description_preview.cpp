// A snapshot's description file as the preview shows it when the pointer moves over its row:
// a picture when the body is one, otherwise the body's text or the missing-or-corrupt notice.
#include <string>

#include "fuzz_support.h"
#include "snap/snapshot_store.h"
#include "viewer/snapshot_list.h"

using namespace snapkin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::input(data, size);
    fuzz::FuzzProgram f;
    fuzz::writeFile(f, "Data/" + slotDescriptionName(0), bytes);
    fuzz::writeFile(f, "Data/" + slotImageName(0), {});
    f.program.snap.lastSlot = 0;

    const std::string text = descriptionPreviewText(f.program, f.dataFile(slotDescriptionName(0)));
    if (size <= static_cast<std::size_t>(kDescriptionLength))
        FUZZ_CHECK(text == kMissingDescriptionText);
    else
        FUZZ_CHECK(text == std::string(bytes.begin(), bytes.end() - kDescriptionLength));

    clipFrameMouseMove(f.program, 0);
    FUZZ_CHECK(f.program.viewer.selectedRow == 0);
    return 0;
}
