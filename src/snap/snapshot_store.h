#pragma once
// The last 30 snapshots, kept in DataFolder as numbered file pairs: ClipN.img holds the whole
// captured clipboard, ClipN.tmb its description file, and ClipN.uni beside them the Unicode
// text of its row (snap/slot_files.h lists them). Slot 0 is the oldest; row n of the snapshot
// list shows the description of slot n.
#include <optional>
#include <string>
#include <string_view>

#include "snap/slot_text_file.h"

namespace snapkin {

struct Program;

inline constexpr int kSlotCount = 30;
// Every snapshot method writes its capture here first. The key methods leave the pair on disk
// afterwards; the quiet snapshots rename theirs into the slot (ScratchPair below).
inline constexpr const char* kScratchImageName = "Test.img";
inline constexpr const char* kScratchDescriptionName = "Test.tmb";
// A side file whose bytes the rotation shifts; nothing else reads or writes it.
inline constexpr const char* kRotationSideFileName = "Clip.dat";
// The sound of a snapshot stored, by either method.
inline constexpr const char* kSnapSound = "Snapkinsnap.wav";

std::string slotImageName(int slot);       // "Clip7.img"
std::string slotDescriptionName(int slot); // "Clip7.tmb"
std::string slotTextName(int slot);        // "Clip7.uni"

// The 50 bytes that end a description file longer than 50 bytes; nothing for a shorter,
// missing or unreadable one.
std::optional<std::string> storedDescription(const std::string& descriptionPath);

// The caption a row shows for a stored snapshot (a slot's or an archived one's files), trailing
// spaces removed; nothing when its description file has no description.
std::optional<std::string> storedCaption(Program& program, const std::string& descriptionPath,
                                         const std::string& slotTextPath);

// The slot's text file, when it belongs to the slot's description file.
std::optional<SlotText> slotText(Program& program, int slot);

// Writes the capture's "Test.uni" beside the scratch pair; `description` is the one of
// "Test.tmb".
void writeScratchSlotText(Program& program, const SlotText& text, const std::string& description);

// The slot a "Clip*.img" name stands for: the number formed by the leading digits after
// "Clip". -1 when there are no digits or the number is above 29: such a file is no slot.
// Writes the capture's "Test.txt", its whole text for finding it by its words.
void writeScratchSnapshotText(Program& program, std::string_view text,
                              const std::string& description);

int slotOfImageName(const std::string& fileName);

// Rebuilds lastSlot and the row captions from the files at start-up. Every description file
// up to lastSlot that is missing is created empty on the way.
void scanSnapshots(Program& program);

// True when the scratch pair repeats the newest slot: image files of equal length and equal
// description bodies, and equal extracts of their Unicode text. The descriptions themselves
// (which hold the time) are not compared.
bool isDuplicateOfNewest(Program& program);

// How the scratch set goes into its slot. The key methods leave the scratch pair ("Test.img",
// "Test.tmb") on disk afterwards, so it is copied; every other scratch file, and the whole set
// of a method that leaves none (the quiet snapshots), is renamed into its place: each file is
// written once.
enum class ScratchPair { Kept, Moved };

// What storing a capture did.
enum class StoreOutcome {
    Duplicate,   // it repeated the newest slot: nothing stored
    Stored,      // in the next slot
    RowsRotated, // in slot 29 after the others moved down one: the rows moved under the selection
    NotStored,   // the rotation could not free slot 29, or a file could not go into the slot
};

// Copies the scratch pair into the next slot, rotating once all 30 are in use, and shows the
// description in that slot's row.
StoreOutcome storeSnapshot(Program& program, const std::string& description,
                           ScratchPair scratch = ScratchPair::Kept);

// Makes the newest slot free: archives or drops slot 0 and moves each slot above down by one
// with all its files and its caption (an empty slot moves as a gap). Each slot moves whole or
// not at all; one that cannot move stops the rotation there (false), with the slot below it
// empty, and the next rotation closes that gap instead of dropping another slot. Paints the rows
// plain; no row stays selected, as the rows moved under the selection.
bool rotateSnapshots(Program& program);

// How every snapshot ends once its capture is written, whichever method took it: stored unless
// it repeats the newest slot (with no slot in use there is nothing to compare), the slots
// rotated and the oldest archived when all 30 are in use, and the archive cut to its cap. A
// snapshot that holds the keyboard leaves the cap for when the keyboard is free again
// (enforceArchiveCapIfDue), so that the lock stays short. Whether it was stored is reported
// (reportStoreOutcome).
StoreOutcome storeCapture(Program& program, const std::string& description,
                          ScratchPair scratch = ScratchPair::Kept);

} // namespace snapkin
