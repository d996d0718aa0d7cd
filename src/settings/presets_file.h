#pragma once
// "Progs.dat": the program presets as 52-byte records, or the single byte "X" for none.
#include <cstddef>

#include "settings/preset_list.h"
#include "util/bytes.h"

namespace snapkin {

struct Program;

inline constexpr const char* kPresetsFileName = "Progs.dat";
inline constexpr std::size_t kPresetNameBytes = 50;
inline constexpr std::size_t kPresetRecordBytes = 52;

// The eight entries of a first run, in order, all of type 1.
PresetList defaultPresets();

Bytes encodePresets(const PresetList& list);
// Decodes a whole file of more than one byte: each whole 52-byte record is an entry; bytes
// after the last whole record are ignored.
PresetList decodePresets(std::span<const std::uint8_t> file);

// Fills program.presetList from "Progs.dat" in the data folder. A missing or empty file is a
// first run: the defaults are taken and written. A one-byte file is an empty list. A file
// that cannot be opened leaves the defaults in memory and the file as it is.
void loadPresets(Program& program);
// Rewrites "Progs.dat" from program.presetList. False when the file could not be written.
bool savePresets(Program& program);

} // namespace snapkin
