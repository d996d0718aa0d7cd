#pragma once
// A clipboard that follows the system's rules: predefined formats by number, registered
// names (case-insensitive) numbered from 0xC000 up, memory blocks and handle data, an owner,
// and open/close rules. Calls that break the rules are recorded in `misuse`, and modes make
// opening fail a number of times or while another program holds the clipboard.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fake_desktop_changes.h"
#include "platform/clipboard.h"
#include "util/bytes.h"

namespace snapkin::fake {

enum class ClipboardOwner { None, Program, OtherProgram };

class FakeClipboard : public Clipboard {
public:
    // How a format's data answers a read: a memory block, a handle that cannot be locked as
    // one (a bitmap), or no data at all.
    enum class DataKind { Block, Handle, NoData };
    struct Entry {
        ClipboardFormat id = 0;
        Bytes data;
        DataKind kind = DataKind::Block;
    };

    // --- what other programs and the test do -------------------------------------------
    // Another program empties the clipboard and puts these formats on it, in this order.
    void otherProgramCopies(const std::vector<Entry>& entries);
    // Another program sets one format's data without emptying the clipboard first.
    void otherProgramSets(const Entry& entry);
    // The number a name was registered under, or 0.
    ClipboardFormat idOf(const std::string& name) const;
    std::vector<ClipboardFormat> formats() const;
    const Entry* find(ClipboardFormat id) const;
    // The plain text on it, without its terminator; empty when there is none.
    std::string textOf() const {
        const Entry* text = find(kFormatText);
        if (!text) return {};
        std::string s(text->data.begin(), text->data.end());
        return s.substr(0, s.find('\0'));
    }
    bool isOpen() const { return open_; }
    ClipboardOwner owner() const { return owner_; }

    int failOpens = 0;         // so many next attempts to open fail
    bool heldByOther = false;  // every attempt to open fails while this is set
    int failRegistrations = 0; // so many next registrations answer 0
    std::size_t allocationLimit = std::numeric_limits<std::size_t>::max(); // larger ones fail

    // What a clipboard listener sees: one update per change, at the close that ends the
    // opening it was made in (at once for another program's copy). `flagged` names the
    // markers that ask clipboard histories to leave it alone, as clipboard_listener.exe does:
    // "exclude", "ignore", "no-history", "no-cloud".
    struct Update {
        bool byProgram = false;
        std::vector<ClipboardFormat> formats;
        std::vector<std::string> flagged;
    };
    std::vector<Update> updates;
    std::function<void()> onUpdate; // a listener, told of each update as it is noted

    int openAttempts = 0;
    int opens = 0;
    int empties = 0;
    std::size_t largestAllocation = 0;
    std::vector<std::string> misuse;
    SystemCalls* calls = nullptr;
    FakeDesktopChanges* changes = nullptr; // told of every change of the contents

    // --- the interface the program uses ------------------------------------------------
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
    std::uint32_t sequenceNumber() override {
        noteCall(calls, "sequenceNumber");
        return sequence_;
    }

private:
    bool requireOpen(const char* call);
    void contentsChanged();
    void noteUpdate(bool byProgram);
    Entry* entry(ClipboardFormat id);

    std::vector<Entry> entries_;
    std::map<std::string, ClipboardFormat> idsByUpperName_;
    std::map<ClipboardFormat, std::string> namesById_;
    ClipboardFormat nextRegistered_ = kFirstRegisteredFormat;
    bool open_ = false;
    ClipboardOwner owner_ = ClipboardOwner::None;
    std::uint32_t sequence_ = 1;
    std::uint32_t sequenceAtOpen_ = 1;
};

// Shorthands for clipboard contents in tests.
FakeClipboard::Entry textEntry(const std::string& text);
FakeClipboard::Entry unicodeEntry(const std::string& ascii); // as UTF-16, with its terminator
FakeClipboard::Entry blockEntry(ClipboardFormat id, const std::string& bytes);

} // namespace snapkin::fake
