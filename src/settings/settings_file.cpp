#include "settings/settings_file.h"

#include "program.h"
#include "settings/settings_record.h"
#include "util/binary_file.h"
#include "util/file_replacement.h"

namespace snapkin {

namespace {
// How much of what follows the record in a longer file a save keeps.
constexpr std::size_t kSettingsTailLimit = 64 * 1024;

std::string settingsPath(const Program& p) {
    return p.folders.appFolder + kSettingsFileName;
}
} // namespace

SettingsRecord defaultSettings() {
    return SettingsRecord{4, 12, 1, 1, 2};
}

Bytes encodeSettings(const SettingsRecord& s) {
    Bytes out;
    for (std::int16_t v :
         {s.snapInterval, s.functionKey, s.plusMinusModifier, s.soundOn, s.reserved})
        putI16(out, v);
    return out;
}

SettingsRecord decodeSettings(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    SettingsRecord s;
    s.snapInterval = r.i16();
    s.functionKey = r.i16();
    s.plusMinusModifier = r.i16();
    s.soundOn = r.i16();
    s.reserved = r.i16();
    return s;
}

SettingsRecord repairSettings(SettingsRecord s) {
    if (s.reserved != 2 && s.reserved != 4) s.reserved = 2;
    if (s.snapInterval < 1 || s.snapInterval > 8) s.snapInterval = 2;
    if (s.soundOn != 0 && s.soundOn != 1) s.soundOn = 1;
    if (s.plusMinusModifier < 0 || s.plusMinusModifier > 2) s.plusMinusModifier = 0;
    // Every reader expects 1..12; the default key is the safe choice for anything else.
    if (s.functionKey < 1 || s.functionKey > 12) s.functionKey = defaultSettings().functionKey;
    return s;
}

void loadSettings(Program& program) {
    auto file = openBinaryFile(*program.platform.files, settingsPath(program), FileHandle::Guarded);
    if (!file) {
        // Unreadable settings must not stop the program: run on the defaults.
        program.settings = defaultSettings();
        return;
    }
    if (file->length() == 0) {
        file->close();
        program.settings = defaultSettings();
        saveSettings(program);
        program.helpPage = 0;
        program.platform.help->showHelpPage(program.helpPage);
        return;
    }
    Bytes bytes = file->read(kSettingsFileSize);
    file->close();
    program.settings = repairSettings(decodeSettings(bytes));
}

bool saveSettings(Program& program) {
    // The record is written over the file's start; what a longer file holds after it stays
    // (up to kSettingsTailLimit), as it always has.
    Bytes bytes = encodeSettings(program.settings);
    const std::string path = settingsPath(program);
    if (auto old = openBinaryFile(*program.platform.files, path, FileHandle::Guarded)) {
        if (old->length() > static_cast<std::int64_t>(bytes.size()) && old->seek(bytes.size())) {
            const Bytes tail = old->read(kSettingsTailLimit);
            bytes.insert(bytes.end(), tail.begin(), tail.end());
        }
        old->close();
    }
    return replaceFile(*program.platform.files, path, FileHandle::Guarded,
                       [&](BinaryFile& file) { return file.write(bytes); });
}

} // namespace snapkin
