#pragma once
// A snapshot whose keys the editor did not handle within the long bound: they may still
// arrive. It ends without another key, the keys the user typed meanwhile are not typed (they
// could land in a late select-all and replace the document), and the user's clipboard waits in
// its backup until the marker can no longer be pasted in its place. The user is told.
#include <cstdint>
#include <string>

namespace snapkin {

struct Program;

// How long a clipboard that still holds only the marker waits for a late paste.
inline constexpr std::uint32_t kLatePasteGraceMs = 30000;

inline constexpr const char* kUnfinishedNotice =
    "A snapshot could not be finished: the editor did not handle its keys in time. If the caret "
    "marker \"(!)\" shows up in your document, delete it; nothing else of your text was changed.";
inline constexpr const char* kMarkerLeftNotice =
    "A snapshot left the caret marker \"(!)\" in your document: the editor did not show the text "
    "the snapshot expected, so nothing was deleted. Delete the marker where you see it.";
inline constexpr const char* kCaretNotBackNotice =
    "A snapshot could not see the caret back where you left it.";
inline constexpr const char* kPasteIgnoredNotice =
    "A snapshot could not be taken: the editor did not paste the caret marker \"(!)\" (another "
    "program may have held the clipboard). Your text was not changed.";
inline constexpr const char* kCopyIgnoredNotice =
    "A snapshot could not be taken: the editor did not copy its text (another program may have "
    "held the clipboard). Your text was not changed.";
inline constexpr const char* kKeysNotTypedNotice =
    " The keys you typed during the snapshot were not typed into the editor: ";
inline constexpr const char* kClipboardLaterNotice =
    " Your clipboard comes back as soon as the editor is done, within half a minute.";

// Ends the running snapshot so: the user's clipboard comes back later, when
// `returnClipboardWhenSafe` finds that safe; the clipboard's sequence number stood at
// `markerSequence` once the marker was on it.
void endUnfinishedSnapshot(Program& program, std::uint32_t markerSequence);

// Tells the user of a snapshot that left the marker in the document, or of the keys held back
// that were not typed (unless empty).
void tellMarkerLeft(Program& program, const std::string& keysNotTyped);
void tellKeysNotTyped(Program& program, const std::string& keysNotTyped);
// Tells the user of a snapshot not taken, as the editor ignored a step (`notice` says which).
void tellNotTaken(Program& program, const char* notice);

// For the main tick: gives the user's clipboard back once the editor's late keys can no longer
// take it (its copy arrived, or the marker waited out its grace), or leaves a newer copy the user
// made meanwhile alone. True while the return is still pending: nothing else may back up or
// change the clipboard then.
bool clipboardReturnPending(Program& program);

} // namespace snapkin
