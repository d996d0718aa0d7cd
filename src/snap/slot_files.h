#pragma once
// The files that make up one snapshot slot, "Clip" + the slot number + each extension, and the
// scratch set "Test" + each extension that a capture writes first. Whatever moves, copies or
// deletes a slot's files goes through this one list.
#include <array>
#include <string>
#include <string_view>

#include "snap/slot_text_file.h"
#include "snap/snapshot_text_file.h"

namespace snapkin {

inline constexpr std::string_view kImageExtension = ".img";
inline constexpr std::string_view kDescriptionExtension = ".tmb";

struct SlotFileKind {
    std::string_view extension;
    // The image and description files are the snapshot; a slot without its text files still
    // shows, as the description file has it, and is found only by time and source.
    bool required;
};

inline constexpr std::array<SlotFileKind, 4> kSlotFiles = {{
    {kImageExtension, true},
    {kDescriptionExtension, true},
    {kSlotTextExtension, false},
    {kSnapshotTextExtension, false},
}};

inline std::string slotFileName(int slot, std::string_view extension) {
    return "Clip" + std::to_string(slot) + std::string(extension);
}

inline std::string scratchFileName(std::string_view extension) {
    return "Test" + std::string(extension);
}

} // namespace snapkin
