#pragma once
// What the system can tell the program has changed, so that a main tick asks again only what
// may have changed since the last one.
#include <cstdint>

namespace snapkin {

// Each kind names the questions the main tick asks again after it.
enum class DesktopChange : std::uint8_t {
    Clipboard,        // the clipboard's contents: is the backup's mark still there?
    ForegroundWindow, // the foreground window, its state, its captions and child windows
    TopLevelWindows,  // a top-level window came or was renamed: another instance's caption?
};
inline constexpr int kDesktopChangeKinds = 3;

class DesktopChangeSet {
public:
    constexpr DesktopChangeSet() = default;
    static constexpr DesktopChangeSet all() {
        return DesktopChangeSet((1u << kDesktopChangeKinds) - 1);
    }
    static constexpr DesktopChangeSet of(DesktopChange change) {
        return DesktopChangeSet().add(change);
    }

    constexpr bool has(DesktopChange change) const { return (bits_ & bit(change)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr DesktopChangeSet& add(DesktopChange change) {
        bits_ |= bit(change);
        return *this;
    }
    constexpr DesktopChangeSet& remove(DesktopChange change) {
        bits_ &= ~bit(change);
        return *this;
    }
    constexpr DesktopChangeSet& operator|=(DesktopChangeSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr DesktopChangeSet operator|(DesktopChangeSet other) const {
        return DesktopChangeSet(bits_ | other.bits_);
    }
    constexpr DesktopChangeSet without(DesktopChangeSet other) const {
        return DesktopChangeSet(bits_ & ~other.bits_);
    }
    constexpr bool operator==(const DesktopChangeSet&) const = default;

private:
    constexpr explicit DesktopChangeSet(unsigned bits) : bits_(bits) {}
    static constexpr unsigned bit(DesktopChange change) {
        return 1u << static_cast<unsigned>(change);
    }
    unsigned bits_ = 0;
};

// The system's change signals, gathered between two questions.
class DesktopChanges {
public:
    virtual ~DesktopChanges() = default;
    // The kinds that may have changed since the last call. A kind the system does not signal,
    // or has not yet been seen to signal, is in every answer: the caller then asks as if it
    // had no signals.
    virtual DesktopChangeSet takeChanges() = 0;
};

} // namespace snapkin
