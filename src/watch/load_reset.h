#pragma once

namespace snapkin {

struct Program;

// What the main window's load handler clears before the presets are loaded: PresetList,
// ToggleList, IconState, MatchedEntry and AutoSnapState.
void resetForMainWindowLoad(Program& program);

} // namespace snapkin
