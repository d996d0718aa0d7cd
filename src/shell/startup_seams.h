#pragma once

namespace snapkin {

struct Program;

// Start-up steps that belong to other parts of the program. Each is called at its place in
// the sequence and does nothing until its part exists.
void loadPresetsAtStartUp(Program& program);
void registerFunctionKeysAtStartUp(Program& program);
void registerOwnFormatsAtStartUp(Program& program);
void markClipboardAtStartUp(Program& program);
void scanSnapshotsAtStartUp(Program& program);

} // namespace snapkin
