#pragma once
// The system clipboard over the Win32 API, owned by the window given at construction.
#include <windows.h>

#include <functional>
#include <utility>

#include "platform/clipboard.h"

namespace snapkin::win32 {

class Win32Clipboard : public Clipboard {
public:
    // The owner is asked for at each opening: the main window exists only after start-up
    // has loaded it.
    explicit Win32Clipboard(std::function<HWND()> owner) : owner_(std::move(owner)) {}
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;
    // A clipboard left open would block every other program.
    ~Win32Clipboard() override {
        if (open_) CloseClipboard();
    }

    bool open() override;
    void close() override;
    bool empty() override;
    ClipboardFormat nextFormat(ClipboardFormat after) override;
    std::string formatName(ClipboardFormat id, int bufferChars) override;
    ClipboardFormat registerName(const std::string& name) override;
    bool isAvailable(ClipboardFormat id) override;
    BlockRead readBlock(ClipboardFormat id,
                        const std::function<void(std::span<const std::uint8_t>)>& reader) override;
    std::unique_ptr<ClipboardBlock> allocateBlock(std::size_t size) override;
    bool setData(ClipboardFormat id, std::unique_ptr<ClipboardBlock> block) override;
    std::uint32_t sequenceNumber() override;

private:
    std::function<HWND()> owner_;
    bool open_ = false;
};

} // namespace snapkin::win32
