#pragma once
// The system clipboard as the program uses it: numbered formats whose data are moveable
// memory blocks. Opening and closing follow the system's rules; the core wraps them in a
// ClipboardSession (clipstore/clipboard_session.h), which retries the open.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace snapkin {

using ClipboardFormat = std::uint32_t;

// Predefined format numbers the program names.
inline constexpr ClipboardFormat kFormatText = 1;         // plain single-byte text
inline constexpr ClipboardFormat kFormatUnicodeText = 13; // UTF-16 text
inline constexpr ClipboardFormat kFormatBitmap = 2;       // a bitmap handle
inline constexpr ClipboardFormat kFormatMetafilePict = 3; // a block holding a metafile handle
inline constexpr ClipboardFormat kFormatOemText = 7;      // plain text in the OEM code page
inline constexpr ClipboardFormat kFormatDib = 8;          // a device-independent bitmap block
inline constexpr ClipboardFormat kFormatPalette = 9;
inline constexpr ClipboardFormat kFormatEnhMetafile = 14;
inline constexpr ClipboardFormat kFormatLocale = 16; // the locale id of the text formats
inline constexpr ClipboardFormat kFormatOwnerDisplay = 0x0080;
inline constexpr ClipboardFormat kFormatDspBitmap = 0x0082;
inline constexpr ClipboardFormat kFormatDspMetafilePict = 0x0083;
inline constexpr ClipboardFormat kFormatDspEnhMetafile = 0x008E;
inline constexpr ClipboardFormat kFormatGdiObjectFirst = 0x0300;
inline constexpr ClipboardFormat kFormatGdiObjectLast = 0x03FF;
// Registered names get numbers from here up.
inline constexpr ClipboardFormat kFirstRegisteredFormat = 0xC000;

// Formats whose data is a handle of the system (a bitmap, palette, metafile, or a block that
// holds one) rather than bytes. A copy of such data is meaningless once the clipboard lets go
// of it, so it is never read as a memory block and never put back from a file.
constexpr bool isHandleFormat(ClipboardFormat id) {
    switch (id) {
    case kFormatBitmap:
    case kFormatMetafilePict:
    case kFormatPalette:
    case kFormatEnhMetafile:
    case kFormatOwnerDisplay:
    case kFormatDspBitmap:
    case kFormatDspMetafilePict:
    case kFormatDspEnhMetafile:
        return true;
    default:
        return id >= kFormatGdiObjectFirst && id <= kFormatGdiObjectLast;
    }
}

// What became of reading one format's data as a memory block.
enum class BlockRead {
    Read,        // the block was locked and its bytes handed to the reader
    NoHandle,    // the clipboard gave no data for the format
    NotLockable, // the data is not a memory block (or is a handle format)
    Empty,       // the block's size is 0
};

// A moveable memory block allocated for the clipboard, locked while the program fills it.
// It is freed when dropped, unless Clipboard::setData has handed it to the clipboard.
class ClipboardBlock {
public:
    virtual ~ClipboardBlock() = default;
    virtual std::span<std::uint8_t> bytes() = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // One attempt to open the clipboard with the main window as owner; false while another
    // window holds it open.
    virtual bool open() = 0;
    virtual void close() = 0;

    // The calls below need the clipboard open, except registerName, isAvailable (which asks
    // without opening, so a quiet check never holds the clipboard) and allocateBlock.

    // Removes everything and makes the main window the owner.
    virtual bool empty() = 0;
    // The format after `after` in the clipboard's order; 0 starts, a result of 0 ends.
    virtual ClipboardFormat nextFormat(ClipboardFormat after) = 0;
    // A registered format's name, cut to bufferChars - 1 characters as a buffer of that many
    // characters (terminator included) would hold it; empty for predefined formats.
    virtual std::string formatName(ClipboardFormat id, int bufferChars) = 0;
    // The number a name has now, registering it when new; 0 when registration fails.
    virtual ClipboardFormat registerName(const std::string& name) = 0;
    virtual bool isAvailable(ClipboardFormat id) = 0;
    // Locks the format's memory block and hands its bytes to `reader`, in place: no copy is
    // made. The reader runs only for a locked block of a size above 0.
    virtual BlockRead
    readBlock(ClipboardFormat id,
              const std::function<void(std::span<const std::uint8_t>)>& reader) = 0;
    // Allocates and locks a block of exactly `size` bytes; nullptr when either step fails.
    virtual std::unique_ptr<ClipboardBlock> allocateBlock(std::size_t size) = 0;
    // Unlocks the block and puts it on the clipboard under `id`. On success the clipboard owns
    // it; on failure it is freed here.
    virtual bool setData(ClipboardFormat id, std::unique_ptr<ClipboardBlock> block) = 0;
    // A number that changes whenever the clipboard's contents change.
    virtual std::uint32_t sequenceNumber() = 0;
};

} // namespace snapkin
