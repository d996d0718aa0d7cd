#pragma once
// The program's own clipboard formats. A tiny block under the first one marks clipboard
// contents the program has already backed up: any other program that copies something
// empties the clipboard first and so removes the mark.
#include <array>
#include <cstdint>
#include <string_view>

#include "clipstore/clip_store_state.h"

namespace snapkin {

struct Program;

inline constexpr std::array<std::string_view, 5> ownFormatNames = {
    "SnapkinData", "Marrowby", "Quenlock", "PictavoData", "ScrivanoData"};

// The two bytes every mark carries, without a terminator.
inline constexpr std::string_view markerBytes = "ok";

// Registers the five names into ownFormats, with the clipboard open and Timer1 off meanwhile.
// A name whose registration fails is registered again after an event-loop pass, until it works.
void registerOwnFormats(Program& program);

// Adds a mark under ownFormats 0 to `count` (0 to 4) to what the clipboard holds, without
// emptying it. Each format gets a block of its own; one that cannot be allocated stays unmarked.
void markClipboard(Program& program, std::int16_t count);
// The same, on a clipboard the caller holds open.
void markOpenClipboard(const Program& program, Clipboard& clipboard, std::int16_t count);

bool isOwnFormat(const OwnFormats& ownFormats, ClipboardFormat id);

} // namespace snapkin
