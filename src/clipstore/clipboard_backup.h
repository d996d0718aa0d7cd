#pragma once
// The backup of the user's own clipboard, kept between snapshots so that the keys a snapshot
// types cannot lose it.
#include <functional>
#include <string>

namespace snapkin {

struct Program;
class ClipboardSession;

inline constexpr const char* kClipboardBackupName = "Clip.sav";

// Backs the user's clipboard up unless it still carries the mark of the last backup. The mark
// is asked for without opening the clipboard, so a quiet call never holds it. The first call of
// a run always backs up. Private content (flagged by another program: holdsPrivateContent) is
// kept in memory only; "Clip.sav" then holds an empty image. Afterwards the clipboard is
// marked and flagged. True when a backup was made and kept.
bool backUpClipboardIfChanged(Program& program);

enum class BackupResult { Unchanged, Made, NotKept, ClipboardBusy };
// The same, saying what it did: Unchanged when it found the mark.
BackupResult backUpClipboardIfUnmarked(Program& program);
// The same, for a snapshot, which cannot wait long and must be able to give the clipboard
// back: while another program holds the clipboard it waits, yielding to the event loop, only
// until `giveUp` says to stop (ClipboardBusy); a marked clipboard whose backup could not be
// written (a full or read-only disk) is backed up again, and NotKept when that fails too.
BackupResult backUpClipboardUnless(Program& program, const std::function<bool()>& giveUp);

// The mark of a backup, with the program's flags for clipboard histories, added in one
// opening to what the clipboard holds: so the mark never shows in a history as a new copy.
void markAndFlagClipboard(Program& program);

// A snapshot about to clear the clipboard leaves this note in the Data folder until it has
// put the user's clipboard back. A note found at start-up means the program was ended in
// between: "Clip.sav" is put back then (flagged and marked), before any backup can overwrite
// it, unless it holds an empty image (private content was kept in memory only, and is gone).
inline constexpr const char* kSnapshotNoteName = "Snapshot.run";
bool noteSnapshotStarted(Program& program);
void noteSnapshotEnded(Program& program);
void recoverInterruptedSnapshot(Program& program);

// Puts the backed-up clipboard back, from memory for private content, else from "Clip.sav",
// flagged for clipboard histories and marked, in one opening. With `giveUp` it waits for a
// busy clipboard only until that says to stop; false then.
bool restoreUserClipboard(Program& program, const std::function<bool()>& giveUp = {});

} // namespace snapkin
