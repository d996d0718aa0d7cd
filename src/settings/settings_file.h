#pragma once
#include "util/bytes.h"

namespace snapkin {

struct Program;
struct SettingsRecord;
struct SettingsExtension;

inline constexpr const char* kSettingsFileName = "Snapkin.ini";
inline constexpr std::size_t kSettingsFileSize = 10;
// The extension's eight bytes follow the record.
inline constexpr std::size_t kSettingsExtensionSize = 8;

SettingsRecord defaultSettings();
Bytes encodeSettings(const SettingsRecord& s);
// Fields the bytes do not cover read as 0.
SettingsRecord decodeSettings(std::span<const std::uint8_t> bytes);
// Replaces out-of-range values as the loader does; the file is not touched.
SettingsRecord repairSettings(SettingsRecord s);

// Reads "Snapkin.ini" into program.settings. A missing or empty file is a first run: the
// defaults are written and help page 0 is opened. A file that cannot be opened leaves the
// defaults in memory and the program running.
void loadSettings(Program& program);
// Writes the ten bytes at the start of the file; later bytes stay. False when it failed.
bool saveSettings(Program& program);

Bytes encodeSettingsExtension(const SettingsExtension& e);
// `afterRecord` is what the file holds after its tenth byte; a field it does not hold whole
// keeps its missing value.
SettingsExtension decodeSettingsExtension(std::span<const std::uint8_t> afterRecord);
bool quietSnapshotsOn(const SettingsExtension& e);
bool snapBeforeLossOn(const SettingsExtension& e);
bool keepOlderSnapshotsOn(const SettingsExtension& e);
bool encryptSnapshotsOn(const SettingsExtension& e);
// Writes the record and the extension, sixteen bytes (eighteen once bytes 16 and 17 hold
// something), from memory; later bytes stay. For the
// options that live in the extension; False when it failed.
bool saveSettingsExtension(Program& program);

} // namespace snapkin
