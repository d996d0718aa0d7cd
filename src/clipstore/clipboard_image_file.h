#pragma once
// The clipboard image file: the whole clipboard at one moment, as records of format id,
// registered name and the bytes of the format's memory block.
//
//   offset 0  int32 signature, always -1
//   offset 4  int32 record count
//   offset 8  records, back to back, in the clipboard's enumeration order:
//             int32 format id, int32 name length, name (no terminator),
//             int32 data length, data
//
// All integers are little-endian. Predefined formats have a name length of 0.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "util/bytes.h"

namespace snapkin {

struct Program;
class ClipboardSession;

inline constexpr std::int32_t kImageFileSignature = -1;
// The name buffer's limit, terminator included: names longer than 253 characters are cut.
inline constexpr int kFormatNameBufferChars = 254;

// OLE plumbing formats that make no sense outside the program that put them there.
bool isSkippedFormatName(std::string_view name);

// Watches a save as it runs; the file is the same whether anyone watches or not.
class SaveObserver {
public:
    virtual ~SaveObserver() = default;
    // Every format the clipboard lists, before any rule leaves it out; the program's own
    // flags for clipboard histories are no part of the content and are not listed.
    virtual void formatEnumerated(ClipboardFormat) {}
    // Every record written, with the bytes it holds.
    virtual void recordWritten(ClipboardFormat, std::span<const std::uint8_t>) {}
};

// Writes the open clipboard into a new file at `path`. Formats with a skipped name, handle
// formats, formats whose data is missing, not a memory block or empty, and the program's own
// flags for clipboard histories are left out.
// Each block goes from the clipboard straight to the file. False when the file could not be
// created or written; the records written before a failed write stay, with their count.
bool saveClipboardToFile(Program& program, ClipboardSession& session, const std::string& path,
                         SaveObserver* observer = nullptr);

// The same image as the save writes, kept in memory instead of a file.
void saveClipboardToMemory(ClipboardSession& session, Bytes& image,
                           SaveObserver* observer = nullptr);
// The same image in blocks, as each part came: a large copy is gathered without regrowing.
void saveClipboardInChunks(ClipboardSession& session, std::vector<Bytes>& image,
                           SaveObserver* observer = nullptr);

// One record of a predefined format (no registered name), for an image made without the
// clipboard.
struct PredefinedRecord {
    ClipboardFormat id;
    std::span<const std::uint8_t> data;
};

// Writes the records into a new file at `path`, as the save writes a clipboard that lists
// them in this order. False when the file could not be written; the old one then stays.
bool writeImageFile(Program& program, const std::string& path,
                    std::span<const PredefinedRecord> records);

// What a restore adds to the restored records before it lets the clipboard go.
using ClipboardAddition = std::function<void(Clipboard&)>;

// Replaces the clipboard's contents with the records of the file at `path` (a missing file
// is created empty and leaves the clipboard empty). Registered formats go back under the
// number their name has now. With markAfter 1 the result is marked with own formats 0 to 3;
// the marks and `addAfter` go on in the same opening, so the restore is one change.
// Does nothing while another restore runs. A corrupt or truncated file ends the restore at
// the first record that does not fit in the file; what was restored before stays.
// While another program holds the clipboard the restore waits, yielding to the event loop,
// until it opens or `giveUp` (when given) says to stop; false when it stopped so or could
// not start, and the clipboard is then as it was.
bool restoreClipboardFromFile(Program& program, const std::string& path, std::int16_t markAfter,
                              const std::function<bool()>& giveUp = {},
                              const ClipboardAddition& addAfter = {});
// The same from an image kept in memory.
bool restoreClipboardFromMemory(Program& program, std::span<const std::uint8_t> image,
                                std::int16_t markAfter, const std::function<bool()>& giveUp = {},
                                const ClipboardAddition& addAfter = {});

} // namespace snapkin
