#include "settings/options_model.h"

namespace snapkin {

namespace {
constexpr std::array<std::int16_t, 5> kIntervalOptions{1, 2, 4, 6, 8};
}

std::optional<int> intervalOptionFor(std::int16_t snapInterval) {
    for (std::size_t i = 0; i < kIntervalOptions.size(); ++i)
        if (kIntervalOptions[i] == snapInterval) return static_cast<int>(i);
    return std::nullopt;
}

std::int16_t snapIntervalForOption(int option) {
    if (option < 0 || option >= static_cast<int>(kIntervalOptions.size())) return 2;
    return kIntervalOptions[static_cast<std::size_t>(option)];
}

PresetRows rowsForPresets(const PresetList& list) {
    PresetRows rows;
    for (std::size_t i = 0; i < list.size() && i < rows.size(); ++i) {
        const PresetType type = list[i].type;
        const bool known = type >= 1 && type <= 4;
        rows[i] = {list[i].name, known ? type : PresetType{1}, known ? type : PresetType{0}};
    }
    return rows;
}

PresetList presetsFromRows(const std::array<std::string, kPresetRows>& names,
                           const std::array<PresetType, kPresetRows>& types,
                           const PresetList& before) {
    PresetList list;
    for (std::size_t row = 0; row < names.size(); ++row)
        if (!names[row].empty()) list.push_back({names[row], types[row]});
    for (std::size_t i = kPresetRows; i < before.size(); ++i)
        list.push_back(before[i]);
    return list;
}

std::optional<PresetType> toggledType(PresetType type) {
    if (type == 1) return PresetType{2};
    if (type == 2) return PresetType{1};
    return std::nullopt;
}

} // namespace snapkin
