// "Snapkin.ini" as the load reads it. Whatever the bytes, every setting the program reads is
// in its range, and saving writes ten bytes that load as the same settings.
#include "fuzz_support.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"

using namespace snapkin;

namespace {

void checkInRange(const SettingsRecord& s) {
    FUZZ_CHECK(s.snapInterval >= 1 && s.snapInterval <= 8);
    FUZZ_CHECK(s.functionKey >= 1 && s.functionKey <= 12);
    FUZZ_CHECK(s.plusMinusModifier >= 0 && s.plusMinusModifier <= 2);
    FUZZ_CHECK(s.soundOn == 0 || s.soundOn == 1);
    FUZZ_CHECK(s.reserved == 2 || s.reserved == 4);
}

bool same(const SettingsRecord& a, const SettingsRecord& b) {
    return encodeSettings(a) == encodeSettings(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::input(data, size);
    checkInRange(repairSettings(decodeSettings(bytes)));

    fuzz::FuzzProgram f;
    fuzz::writeFile(f, kSettingsFileName, bytes);
    loadSettings(f.program);
    checkInRange(f.program.settings);
    const SettingsRecord loaded = f.program.settings;
    FUZZ_CHECK(saveSettings(f.program));
    f.program.settings = SettingsRecord{};
    loadSettings(f.program);
    FUZZ_CHECK(same(f.program.settings, loaded));
    return 0;
}
