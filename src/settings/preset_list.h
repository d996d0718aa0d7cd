#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace snapkin {

// 1 auto-snap on, 2 watched with auto-snap off; 3 and 4 a second such pair shown in red.
using PresetType = std::int16_t;

struct PresetEntry {
    std::string name; // caption fragment, blanks significant, system code page
    PresetType type = 1;
    bool operator==(const PresetEntry&) const = default;
};

// Entries are numbered from 1 by the program's rules; index 0 here is entry 1.
using PresetList = std::vector<PresetEntry>;

} // namespace snapkin
