#pragma once
// What the options dialog shows of the settings and presets, and what it makes of its rows.
#include <array>
#include <optional>
#include <string>

#include "settings/preset_list.h"

namespace snapkin {

inline constexpr int kPresetRows = 20;
inline constexpr int kNameMaxChars = 50;

// IntervalOption(0) to (4) stand for SnapInterval 1, 2, 4, 6 and 8 (30 seconds to 4 minutes).
// Values no option stands for (3, 5, 7 are valid on load) select none.
std::optional<int> intervalOptionFor(std::int16_t snapInterval);
std::int16_t snapIntervalForOption(int option);

// One preset row as the dialog loads it: the entry's name, the type the row keeps, and the
// type whose picture it shows (0: no picture).
struct PresetRow {
    std::string name;
    PresetType type = 1;
    PresetType picture = 0;
};
using PresetRows = std::array<PresetRow, kPresetRows>;

// Entries 1 to 20 fill rows 0 to 19; a type outside 1 to 4 shows no picture and counts as 1.
PresetRows rowsForPresets(const PresetList& list);

// The list the dialog saves: the filled rows in order with their types (empty rows close up),
// then the entries after the 20th of `before`, unchanged, so a longer hand-made list loses
// nothing it cannot show.
PresetList presetsFromRows(const std::array<std::string, kPresetRows>& names,
                           const std::array<PresetType, kPresetRows>& types,
                           const PresetList& before);

// A click on a row's picture: 1 and 2 swap; the red types 3 and 4 stay.
std::optional<PresetType> toggledType(PresetType type);

} // namespace snapkin
