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

// Writes `start` over the beginning of the file; what a longer file holds after it stays (up
// to kSettingsTailLimit), as it always has.
bool writeSettingsStart(Program& program, Bytes start) {
    const std::string path = settingsPath(program);
    const std::size_t size = start.size();
    if (auto old = openBinaryFile(*program.platform.files, path, FileHandle::Guarded)) {
        if (old->length() > static_cast<std::int64_t>(size) && old->seek(size)) {
            const Bytes tail = old->read(kSettingsTailLimit);
            start.insert(start.end(), tail.begin(), tail.end());
        }
        old->close();
    }
    return replaceFile(*program.platform.files, path, FileHandle::Guarded,
                       [&](BinaryFile& file) { return file.write(start); });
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
    program.settingsExtension = SettingsExtension{}; // unless the file holds its fields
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
    const Bytes bytes = file->read(kSettingsFileSize + kSettingsExtensionSize);
    file->close();
    program.settings = repairSettings(decodeSettings(bytes));
    const std::span<const std::uint8_t> all(bytes);
    program.settingsExtension = decodeSettingsExtension(
        all.size() > kSettingsFileSize ? all.subspan(kSettingsFileSize) : all.last(0));
}

bool saveSettings(Program& program) {
    return writeSettingsStart(program, encodeSettings(program.settings));
}

Bytes encodeSettingsExtension(const SettingsExtension& e) {
    Bytes out;
    for (std::int16_t v : {e.quietSnapshots, e.snapBeforeLoss, e.keepOlderSnapshots})
        putI16(out, v);
    // Bytes 16 and 17 only once they hold something: a file that never had them keeps the
    // sixteen bytes it always had.
    if (e.encryptSnapshots != 0 || e.encryptInFile) putI16(out, e.encryptSnapshots);
    return out;
}

SettingsExtension decodeSettingsExtension(std::span<const std::uint8_t> afterRecord) {
    ByteReader r(afterRecord);
    SettingsExtension e;
    for (std::int16_t* field :
         {&e.quietSnapshots, &e.snapBeforeLoss, &e.keepOlderSnapshots, &e.encryptSnapshots}) {
        if (r.remaining() < 2) break;
        *field = r.i16();
        e.encryptInFile = field == &e.encryptSnapshots;
    }
    return e;
}

bool quietSnapshotsOn(const SettingsExtension& e) {
    return e.quietSnapshots == 1;
}

bool snapBeforeLossOn(const SettingsExtension& e) {
    return e.snapBeforeLoss != 0;
}

bool keepOlderSnapshotsOn(const SettingsExtension& e) {
    return e.keepOlderSnapshots != 0;
}

bool encryptSnapshotsOn(const SettingsExtension& e) {
    return e.encryptSnapshots == 1;
}

bool saveSettingsExtension(Program& program) {
    Bytes start = encodeSettings(program.settings);
    const Bytes extension = encodeSettingsExtension(program.settingsExtension);
    start.insert(start.end(), extension.begin(), extension.end());
    return writeSettingsStart(program, std::move(start));
}

} // namespace snapkin
