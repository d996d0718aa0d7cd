#include "win32/win32_clipboard.h"

#include <utility>
#include <vector>

#include "win32/timing_probe.h"

namespace snapkin::win32 {

namespace {

// A moveable global block, locked from allocation until it is handed to the clipboard.
class GlobalBlock : public ClipboardBlock {
public:
    GlobalBlock(HGLOBAL handle, void* bytes, std::size_t size)
        : handle_(handle), bytes_(static_cast<std::uint8_t*>(bytes), size) {}
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    ~GlobalBlock() override {
        unlock();
        if (handle_) GlobalFree(handle_);
    }
    std::span<std::uint8_t> bytes() override { return bytes_; }

    // Unlocks the block and gives up ownership of it.
    HGLOBAL release() {
        unlock();
        return std::exchange(handle_, nullptr);
    }
    // Takes ownership back after the clipboard refused the block.
    void reclaim(HGLOBAL handle) { handle_ = handle; }

private:
    void unlock() {
        if (bytes_.data()) GlobalUnlock(handle_);
        bytes_ = {};
    }
    HGLOBAL handle_;
    std::span<std::uint8_t> bytes_;
};

// Keeps a clipboard block locked for as long as it is read.
class BlockLock {
public:
    explicit BlockLock(HANDLE handle) : handle_(handle), bytes_(GlobalLock(handle)) {}
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    ~BlockLock() {
        if (bytes_) GlobalUnlock(handle_);
    }
    const std::uint8_t* bytes() const { return static_cast<const std::uint8_t*>(bytes_); }

private:
    HANDLE handle_;
    void* bytes_;
};

} // namespace

bool Win32Clipboard::open() {
    // Another program may hold the clipboard for a moment; the caller retries.
    if (!OpenClipboard(owner_())) {
        noteWin32Failure("OpenClipboard");
        return false;
    }
    open_ = true;
    return true;
}

void Win32Clipboard::close() {
    CloseClipboard();
    open_ = false;
}

bool Win32Clipboard::empty() {
    if (EmptyClipboard()) return true;
    noteWin32Failure("EmptyClipboard");
    return false;
}

ClipboardFormat Win32Clipboard::nextFormat(ClipboardFormat after) {
    return EnumClipboardFormats(after);
}

std::string Win32Clipboard::formatName(ClipboardFormat id, int bufferChars) {
    if (bufferChars <= 1) return "";
    std::vector<char> buffer(static_cast<std::size_t>(bufferChars) + 1, '\0');
    int n = GetClipboardFormatNameA(id, buffer.data(), bufferChars);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

ClipboardFormat Win32Clipboard::registerName(const std::string& name) {
    return RegisterClipboardFormatA(name.c_str());
}

bool Win32Clipboard::isAvailable(ClipboardFormat id) {
    return IsClipboardFormatAvailable(id) != 0;
}

BlockRead
Win32Clipboard::readBlock(ClipboardFormat id,
                          const std::function<void(std::span<const std::uint8_t>)>& reader) {
    // A handle format's data is a GDI object or holds one; locking it as memory is wrong, and
    // asking for it can make the system convert pictures for nothing.
    if (isHandleFormat(id)) return BlockRead::NotLockable;
    HANDLE handle = GetClipboardData(id);
    if (!handle) {
        noteWin32Failure("GetClipboardData");
        return BlockRead::NoHandle;
    }
    BlockLock lock(handle);
    if (!lock.bytes()) {
        noteWin32Failure("GlobalLock");
        return BlockRead::NotLockable;
    }
    const SIZE_T size = GlobalSize(handle);
    if (size == 0) return BlockRead::Empty;
    reader(std::span<const std::uint8_t>(lock.bytes(), size));
    return BlockRead::Read;
}

std::unique_ptr<ClipboardBlock> Win32Clipboard::allocateBlock(std::size_t size) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!handle) {
        noteWin32Failure("GlobalAlloc");
        return nullptr;
    }
    void* bytes = GlobalLock(handle);
    if (!bytes) {
        noteWin32Failure("GlobalLock");
        GlobalFree(handle);
        return nullptr;
    }
    return std::make_unique<GlobalBlock>(handle, bytes, size);
}

bool Win32Clipboard::setData(ClipboardFormat id, std::unique_ptr<ClipboardBlock> block) {
    if (!block) return false;
    auto& global = static_cast<GlobalBlock&>(*block);
    HGLOBAL handle = global.release();
    if (SetClipboardData(id, handle)) return true;
    noteWin32Failure("SetClipboardData");
    // Refused: the block is still ours, and is freed with `block`.
    global.reclaim(handle);
    return false;
}

std::uint32_t Win32Clipboard::sequenceNumber() {
    return GetClipboardSequenceNumber();
}

} // namespace snapkin::win32
