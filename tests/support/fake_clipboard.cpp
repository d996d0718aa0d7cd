/*
 * Keeps the formats in entries_ in placement order; every content change bumps sequence_ and
 * signals the desktop changes. Another program's change is noted as a listener update at once. The
 * program's own changes are noted only at close, and only if the sequence moved since open.
 * Registered names are looked up upper-cased, so any spelling of one name gives the same number.
 * Each program-side call is logged in `calls`, and calls that need an open clipboard log a misuse
 * when made while it is closed.
 */
#include "fake_clipboard.h"

#include <algorithm>
#include <utility>

namespace snapkin::fake {

namespace {

// Only a to z change, so case-insensitive lookup covers ASCII letters alone; for example "Rich
// Text" gives "RICH TEXT".
std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

// setData casts every block it receives to this type and moves its bytes out with take().
class FakeBlock : public ClipboardBlock {
public:
    explicit FakeBlock(std::size_t size) : bytes_(size) {}
    std::span<std::uint8_t> bytes() override { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace

// Replaces all entries and makes another program the owner, then notes the update at once with
// byProgram false.
void FakeClipboard::otherProgramCopies(const std::vector<Entry>& entries) {
    entries_ = entries;
    owner_ = ClipboardOwner::OtherProgram;
    contentsChanged();
    noteUpdate(false);
}

// A format already present is overwritten in place and keeps its enumeration position; a new one
// is appended. The owner is left unchanged.
void FakeClipboard::otherProgramSets(const Entry& entry) {
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.id == entry.id; });
    if (same != entries_.end())
        *same = entry;
    else
        entries_.push_back(entry);
    contentsChanged();
    noteUpdate(false);
}

void FakeClipboard::contentsChanged() {
    ++sequence_;
    if (changes) changes->changed(DesktopChange::Clipboard);
}

// A marker counts only if its name was registered, since idOf gives 0 otherwise. The two history
// markers count only when their data has at least 4 bytes and the first 4 are zero, so 1 zero byte
// flags nothing.
void FakeClipboard::noteUpdate(bool byProgram) {
    Update update{byProgram, formats(), {}};
    const auto zero = [](const Entry* e) {
        return e && e->data.size() >= 4 &&
               std::all_of(e->data.begin(), e->data.begin() + 4, [](auto b) { return b == 0; });
    };
    const auto byName = [this](const char* name) { return find(idOf(name)); };
    if (byName("ExcludeClipboardContentFromMonitorProcessing")) update.flagged.push_back("exclude");
    if (byName("Clipboard Viewer Ignore")) update.flagged.push_back("ignore");
    if (zero(byName("CanIncludeInClipboardHistory"))) update.flagged.push_back("no-history");
    if (zero(byName("CanUploadToCloudClipboard"))) update.flagged.push_back("no-cloud");
    updates.push_back(std::move(update));
    if (onUpdate) onUpdate();
}

ClipboardFormat FakeClipboard::idOf(const std::string& name) const {
    auto it = idsByUpperName_.find(upper(name));
    return it == idsByUpperName_.end() ? 0 : it->second;
}

std::vector<ClipboardFormat> FakeClipboard::formats() const {
    std::vector<ClipboardFormat> ids;
    for (const auto& e : entries_)
        ids.push_back(e.id);
    return ids;
}

const FakeClipboard::Entry* FakeClipboard::find(ClipboardFormat id) const {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

FakeClipboard::Entry* FakeClipboard::entry(ClipboardFormat id) {
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

// Reports whether the clipboard is open and records a misuse naming the call when it is not.
bool FakeClipboard::requireOpen(const char* call) {
    if (!open_) misuse.push_back(std::string(call) + " while the clipboard is closed");
    return open_;
}

// Re-opening while open succeeds before any failure mode is checked. heldByOther is tested before
// failOpens, so a held clipboard does not use up the counted failures.
bool FakeClipboard::open() {
    noteCall(calls, "open");
    ++openAttempts;
    if (open_) {
        // The same window may open it again, but its first close then ends both.
        misuse.push_back("open while already open");
        return true;
    }
    if (heldByOther) return false;
    if (failOpens > 0) {
        --failOpens;
        return false;
    }
    open_ = true;
    ++opens;
    sequenceAtOpen_ = sequence_;
    return true;
}

// For example, open, empty, close moves sequence_ from 1 to 2, so one update with byProgram true
// is noted; open then close adds nothing.
void FakeClipboard::close() {
    noteCall(calls, "close");
    if (!requireOpen("close")) return;
    open_ = false;
    if (sequence_ != sequenceAtOpen_) noteUpdate(true);
}

// Emptying makes the program the owner, even when nothing was on the clipboard.
bool FakeClipboard::empty() {
    noteCall(calls, "empty");
    if (!requireOpen("empty")) return false;
    entries_.clear();
    owner_ = ClipboardOwner::Program;
    ++empties;
    contentsChanged();
    return true;
}

// Enumeration starts at 0 and ends with 0. For entries A and B: 0 gives A, A gives B, and B gives
// 0; an unknown id also gives 0.
ClipboardFormat FakeClipboard::nextFormat(ClipboardFormat after) {
    noteCall(calls, "nextFormat");
    if (!requireOpen("nextFormat")) return 0;
    if (after == 0) return entries_.empty() ? 0 : entries_.front().id;
    for (std::size_t i = 0; i + 1 < entries_.size(); ++i) {
        if (entries_[i].id == after) return entries_[i + 1].id;
    }
    return 0;
}

// Works without opening and knows only registered names. bufferChars counts the terminator, so
// "HTML Format" with 5 gives "HTML"; 1 or less gives "".
std::string FakeClipboard::formatName(ClipboardFormat id, int bufferChars) {
    noteCall(calls, "formatName");
    auto it = namesById_.find(id);
    if (it == namesById_.end() || bufferChars <= 1) return "";
    return it->second.substr(0, static_cast<std::size_t>(bufferChars - 1));
}

// A counted failure is used up before the name is checked. Empty names and names over 255
// characters give 0. A known name returns its first number and keeps its first spelling.
ClipboardFormat FakeClipboard::registerName(const std::string& name) {
    noteCall(calls, "registerName");
    if (failRegistrations > 0) {
        --failRegistrations;
        return 0;
    }
    if (name.empty() || name.size() > 255) return 0;
    auto [it, added] = idsByUpperName_.emplace(upper(name), nextRegistered_);
    if (added) namesById_[nextRegistered_++] = name;
    return it->second;
}

bool FakeClipboard::isAvailable(ClipboardFormat id) {
    noteCall(calls, "isAvailable");
    return find(id) != nullptr;
}

// The outcomes are checked in order: closed, missing or NoData gives NoHandle, Handle gives
// NotLockable, no bytes gives Empty. Only Read calls reader, and it does so before returning.
BlockRead
FakeClipboard::readBlock(ClipboardFormat id,
                         const std::function<void(std::span<const std::uint8_t>)>& reader) {
    noteCall(calls, "readBlock");
    if (!requireOpen("readBlock")) return BlockRead::NoHandle;
    if (isHandleFormat(id)) misuse.push_back("handle format " + std::to_string(id) + " read");
    const Entry* e = find(id);
    if (!e || e->kind == DataKind::NoData) return BlockRead::NoHandle;
    if (e->kind == DataKind::Handle) return BlockRead::NotLockable;
    if (e->data.empty()) return BlockRead::Empty;
    reader(e->data);
    return BlockRead::Read;
}

// The requested size is recorded even when the allocation then fails.
std::unique_ptr<ClipboardBlock> FakeClipboard::allocateBlock(std::size_t size) {
    noteCall(calls, "allocateBlock");
    largestAllocation = std::max(largestAllocation, size);
    // A moveable block of 0 bytes cannot be locked, as on the system.
    if (size == 0 || size > allocationLimit) return nullptr;
    return std::make_unique<FakeBlock>(size);
}

// The block is dropped on failure. A success changes the sequence but not the owner; the update is
// noted at close.
bool FakeClipboard::setData(ClipboardFormat id, std::unique_ptr<ClipboardBlock> block) {
    noteCall(calls, "setData");
    if (!requireOpen("setData") || !block || id == 0) return false;
    if (isHandleFormat(id))
        misuse.push_back("memory block set as handle format " + std::to_string(id));
    Bytes data = static_cast<FakeBlock&>(*block).take();
    if (Entry* e = entry(id)) {
        e->data = std::move(data);
        e->kind = DataKind::Block;
    } else {
        entries_.push_back({id, std::move(data), DataKind::Block});
    }
    contentsChanged();
    return true;
}

FakeClipboard::Entry textEntry(const std::string& text) {
    // The terminating NUL is stored as part of the data.
    return blockEntry(kFormatText, text + '\0');
}

// Each character is followed by a zero byte, so "hi" becomes h,0,i,0,0,0; only ASCII maps
// correctly.
FakeClipboard::Entry unicodeEntry(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii + '\0')
        bytes += {c, '\0'};
    return blockEntry(kFormatUnicodeText, bytes);
}

FakeClipboard::Entry blockEntry(ClipboardFormat id, const std::string& bytes) {
    return {id, Bytes(bytes.begin(), bytes.end()), FakeClipboard::DataKind::Block};
}

} // namespace snapkin::fake
