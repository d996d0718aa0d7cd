#include "clipstore/clipboard_image_file.h"

#include <algorithm>
#include <limits>

#include "clipstore/clipboard_session.h"
#include "clipstore/history_flags.h"
#include "clipstore/own_formats.h"
#include "program.h"
#include "util/binary_file.h"
#include "util/byte_stream.h"
#include "util/bytes.h"
#include "util/file_replacement.h"

namespace snapkin {

namespace {

// Clears the restore flag however the restore ends.
class RestoreFlag {
public:
    explicit RestoreFlag(std::int16_t& flag) : flag_(flag) { flag_ = 1; }
    ~RestoreFlag() { flag_ = 0; }
    RestoreFlag(const RestoreFlag&) = delete;
    RestoreFlag& operator=(const RestoreFlag&) = delete;

private:
    std::int16_t& flag_;
};

// A record that can go back on the clipboard under `id`. Handle formats carry a handle that
// died with the clipboard that held it; a registered number without its name is one some
// other format may hold now; 0 is what a failed registration gives.
bool isRestorable(ClipboardFormat id, bool named) {
    if (id == 0 || isHandleFormat(id)) return false;
    return named || id < kFirstRegisteredFormat;
}

void restoreRecords(Clipboard& clipboard, SourceReader& in, std::int32_t count) {
    // Format id and name length, then the data length after the name: 12 bytes at least.
    constexpr std::int64_t kFieldsSize = 12;
    for (std::int32_t i = 0; i < count && in.left() >= kFieldsSize; ++i) {
        ClipboardFormat id = static_cast<ClipboardFormat>(in.i32());
        const std::int32_t nameLength = in.i32();
        if (nameLength < 0 || nameLength > in.left() - 4) return;
        const std::string name = in.text(static_cast<std::size_t>(nameLength));
        const std::int32_t dataLength = in.i32();
        if (dataLength < 0 || dataLength > in.left()) return;

        if (dataLength == 0 || isSkippedFormatName(name)) {
            in.skip(dataLength);
            continue;
        }
        if (nameLength > 0) id = clipboard.registerName(name);
        if (!isRestorable(id, nameLength > 0)) {
            in.skip(dataLength);
            continue;
        }
        auto block = clipboard.allocateBlock(static_cast<std::size_t>(dataLength));
        if (!block) {
            in.skip(dataLength);
            continue;
        }
        if (!in.readInto(block->bytes())) return;
        clipboard.setData(id, std::move(block));
    }
}

} // namespace

bool isSkippedFormatName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const auto has = [&](std::string_view part) { return upper.find(part) != std::string::npos; };
    return upper == "EMBED SOURCE" || upper == "NATIVE" || has("LINK") || has("OBJECT") ||
           has("OLE ");
}

namespace {

bool writeImage(ClipboardSession& session, ByteSink& out, SaveObserver* observer) {
    Bytes head;
    putI32(head, kImageFileSignature);
    putI32(head, 0);
    bool ok = out.append(head);

    Clipboard& clipboard = session.clipboard();
    // The program's own flags are no part of the content: it puts them back when it writes.
    const std::vector<ClipboardFormat> ownFlags = ownFlagFormats(clipboard);
    std::int32_t count = 0;
    for (ClipboardFormat id = clipboard.nextFormat(0); ok && id != 0;
         id = clipboard.nextFormat(id)) {
        if (std::find(ownFlags.begin(), ownFlags.end(), id) != ownFlags.end()) continue;
        if (observer) observer->formatEnumerated(id);
        const std::string name = clipboard.formatName(id, kFormatNameBufferChars);
        if (isSkippedFormatName(name) || isHandleFormat(id)) continue;
        clipboard.readBlock(id, [&](std::span<const std::uint8_t> data) {
            if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
                return;
            Bytes fields;
            putI32(fields, static_cast<std::int32_t>(id));
            putI32(fields, static_cast<std::int32_t>(name.size()));
            putText(fields, name);
            putI32(fields, static_cast<std::int32_t>(data.size()));
            ok = out.append(fields) && out.append(data.data(), data.size());
            if (!ok) return;
            ++count;
            if (observer) observer->recordWritten(id, data);
        });
    }
    Bytes countField;
    putI32(countField, count);
    return out.patch(4, countField) && ok;
}

// The marks and `addAfter` go on in the same opening as the records, so that a clipboard
// listener sees the restore as one change, already marked and flagged.
bool restoreImage(Program& program, ByteSource& source, std::int16_t markAfter,
                  const std::function<bool()>& giveUp, const ClipboardAddition& addAfter) {
    SourceReader in(source);
    in.i32(); // the signature is not checked
    const std::int32_t count = in.i32();
    std::optional<ClipboardSession> session = openClipboardUnless(program.platform, giveUp);
    if (!session) return false;
    Clipboard& clipboard = session->clipboard();
    clipboard.empty();
    restoreRecords(clipboard, in, count);
    if (addAfter) addAfter(clipboard);
    if (markAfter == 1) markOpenClipboard(program, clipboard, 3);
    return true;
}

} // namespace

bool saveClipboardToFile(Program& program, ClipboardSession& session, const std::string& path,
                         SaveObserver* observer) {
    return replaceFile(*program.platform.files, path, FileHandle::Guarded, [&](BinaryFile& file) {
        FileSink sink(file);
        return writeImage(session, sink, observer);
    });
}

bool writeImageFile(Program& program, const std::string& path,
                    std::span<const PredefinedRecord> records) {
    return replaceFile(*program.platform.files, path, FileHandle::Guarded, [&](BinaryFile& file) {
        Bytes head;
        putI32(head, kImageFileSignature);
        putI32(head, static_cast<std::int32_t>(records.size()));
        bool ok = file.write(head);
        for (const PredefinedRecord& record : records) {
            Bytes fields;
            putI32(fields, static_cast<std::int32_t>(record.id));
            putI32(fields, 0);
            putI32(fields, static_cast<std::int32_t>(record.data.size()));
            ok = ok && file.write(fields) && file.write(record.data.data(), record.data.size());
        }
        return ok;
    });
}

void saveClipboardToMemory(ClipboardSession& session, Bytes& image, SaveObserver* observer) {
    MemorySink sink(image);
    writeImage(session, sink, observer);
}

void saveClipboardInChunks(ClipboardSession& session, std::vector<Bytes>& image,
                           SaveObserver* observer) {
    ChunkSink sink(image);
    writeImage(session, sink, observer);
}

bool restoreClipboardFromFile(Program& program, const std::string& path, std::int16_t markAfter,
                              const std::function<bool()>& giveUp,
                              const ClipboardAddition& addAfter) {
    if (program.clipStore.restoreBusy == 1) return false;
    RestoreFlag busy(program.clipStore.restoreBusy);
    Platform& platform = program.platform;

    // Resets the file's attributes, and creates it empty when it is missing.
    if (auto f = openBinaryFile(*platform.files, path, FileHandle::Guarded)) f->close();
    auto file = BinaryFile::openOrCreate(path);
    // A file that cannot be opened leaves the clipboard as it is.
    if (!file) return false;

    FileSource source(*file);
    const bool restored = restoreImage(program, source, markAfter, giveUp, addAfter);
    file->close();
    return restored;
}

bool restoreClipboardFromMemory(Program& program, std::span<const std::uint8_t> image,
                                std::int16_t markAfter, const std::function<bool()>& giveUp,
                                const ClipboardAddition& addAfter) {
    if (program.clipStore.restoreBusy == 1) return false;
    RestoreFlag busy(program.clipStore.restoreBusy);
    MemorySource source(image);
    return restoreImage(program, source, markAfter, giveUp, addAfter);
}

} // namespace snapkin
