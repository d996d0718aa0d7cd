// "Progs.dat" as the load reads it. Whatever the bytes, the list holds exactly the file's whole
// records, and saving it writes a file that loads as the same list.
#include "fuzz_support.h"
#include "settings/presets_file.h"

using namespace snapkin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::input(data, size);
    const PresetList decoded = decodePresets(bytes);
    FUZZ_CHECK(decoded.size() == (size <= 1 ? 0 : size / kPresetRecordBytes));
    FUZZ_CHECK(decodePresets(encodePresets(decoded)) == decoded);

    fuzz::FuzzProgram f;
    fuzz::writeFile(f, std::string("Data/") + kPresetsFileName, bytes);
    loadPresets(f.program);
    FUZZ_CHECK(size == 0 ? f.program.presetList == defaultPresets()
                         : f.program.presetList == decoded);
    const PresetList loaded = f.program.presetList;
    FUZZ_CHECK(savePresets(f.program));
    f.program.presetList.clear();
    loadPresets(f.program);
    FUZZ_CHECK(f.program.presetList == loaded);
    return 0;
}
