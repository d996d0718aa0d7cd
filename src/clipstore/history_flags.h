#pragma once
// The formats with which a clipboard asks clipboard histories, their cloud sync and clipboard
// managers to leave it alone. Other programs set them on secrets (password managers); the
// program sets them on every clipboard it writes in the background, so that nothing of its
// own making, the snapshots' marker and copies above all, lands in the user's history.
#include <string_view>
#include <vector>

#include "platform/clipboard.h"

namespace snapkin {

struct Program;

// Its mere presence keeps the content out of the history and the monitors' reach.
inline constexpr std::string_view kExcludeFormatName =
    "ExcludeClipboardContentFromMonitorProcessing";
// Its mere presence asks clipboard viewers and managers to ignore the content.
inline constexpr std::string_view kViewerIgnoreFormatName = "Clipboard Viewer Ignore";
// A 32-bit zero under these keeps the content out of the history, and off the cloud.
inline constexpr std::string_view kHistoryFormatName = "CanIncludeInClipboardHistory";
inline constexpr std::string_view kCloudFormatName = "CanUploadToCloudClipboard";

// What the program's own flags hold under the two formats that count by their presence, so
// that it can tell them from another program's.
inline constexpr std::string_view kOwnFlagsSignature = "Snapkin";

// Whose request the flags put on a clipboard stand for.
enum class FlagsFor {
    Program,    // the program's own writes: signed, and never saved as the user's data
    ItsContent, // content its owner flagged, whose own flags did not survive a round trip
};

// The open clipboard carries the program's own flags (its signature).
bool carriesOwnFlags(Clipboard& clipboard);

// The open clipboard carries a flag that another program set: what the program's own flags
// never are, they carry its signature.
bool carriesOthersFlags(Clipboard& clipboard);

// The open clipboard's content asks not to be kept: another program flagged it, as a
// password manager does with a secret. A clipboard that carries both the program's own flags
// and its mark (every clipboard the program flags at rest does) is the user's ordinary
// content, backed up like any other.
bool holdsPrivateContent(Program& program, Clipboard& clipboard);

// Adds the flags to the open clipboard, unless it carries flags already (another program's
// or the program's own), which stay as they are.
void flagForHistories(Clipboard& clipboard, FlagsFor whose);

// The ids of the program's own flag formats when the open clipboard carries them, for a save
// to leave out; none otherwise.
std::vector<ClipboardFormat> ownFlagFormats(Clipboard& clipboard);

} // namespace snapkin
