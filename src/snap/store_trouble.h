#pragma once
// A snapshot that could not be stored is never silent. Before each snapshot the Data folder is
// made if it went missing and tried with a small file of its own; a folder that cannot take
// one gets no snapshot at all (no key, no sound). A snapshot whose files could not be written
// or moved into their slot is not claimed stored. Either way the user is told once what failed
// and where, in a notice that takes no focus, and again only when that changes; the failure
// log gets a line. The first snapshot stored again ends the trouble, and the user is told so.
#include <string>

namespace snapkin {

struct Program;

// The file the probe creates and deletes in the Data folder.
inline constexpr const char* kStoreProbeName = "Snapkin.probe";

inline constexpr const char* kNotStoredNotice = "A snapshot was not stored: ";
inline constexpr const char* kFolderMissingReason =
    "the folder \"%\" is missing and could not be made.";
inline constexpr const char* kFolderRefusedReason =
    "the folder \"%\" cannot be written (it may be read-only, or on a full disk).";
inline constexpr const char* kFileRefusedReason =
    "a file in the folder \"%\" could not be written (the disk may be full, or the file in use "
    "by another program).";
inline constexpr const char* kNotStoredAfterword =
    " Your text was not changed. Snapshots are stored again as soon as the folder can be "
    "written.";
inline constexpr const char* kStoredAgainNotice = "Snapshots are stored again in \"%\".";

// True when the Data folder exists (made if it went missing) and takes a new file. Otherwise
// the trouble is told (once) and the snapshot must not start.
bool readyToStore(Program& program);

// A snapshot was stored, or could not be: told now, or once the keyboard is free again when a
// snapshot still holds it (reportStoreOutcomeIfDue), so that the lock stays short. A snapshot
// not stored has the trouble looked for and told (once); one stored ends the trouble.
void reportStoreOutcome(Program& program, bool stored);
void reportStoreOutcomeIfDue(Program& program);

// True while the last snapshot's files could not be stored in a folder that takes a new file
// (a full disk, a file in use): no snap sound promises a snapshot then. A folder that refused
// the snapshot before it started has passed readyToStore by the time the sound plays.
bool storeInTrouble(const Program& program);

} // namespace snapkin
