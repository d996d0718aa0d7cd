#include "shell/startup_seams.h"

namespace snapkin {

// Reads "Progs.dat" into PresetList.
void loadPresetsAtStartUp(Program&) {}

// Arms the function-key hotkeys for the loaded FunctionKey.
void registerFunctionKeysAtStartUp(Program&) {}

// Registers the five own clipboard formats (with Timer1 off meanwhile, on afterwards).
void registerOwnFormatsAtStartUp(Program&) {}

// MarkClipboard with count 0: the clipboard gets the first own format.
void markClipboardAtStartUp(Program&) {}

// Rebuilds LastSlot and the snapshot list from the files in DataFolder.
void scanSnapshotsAtStartUp(Program&) {}

} // namespace snapkin
