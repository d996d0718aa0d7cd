#pragma once
// An open clipboard, closed when the session object goes away. Only one place opens it:
// openClipboard, which retries with one event-loop pass between attempts because another
// program may hold the clipboard for a moment.
#include <functional>
#include <optional>
#include <utility>

#include "platform/clipboard.h"

namespace snapkin {

struct Platform;

class ClipboardSession {
public:
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ClipboardSession(ClipboardSession&& other) noexcept
        : clipboard_(std::exchange(other.clipboard_, nullptr)) {}
    ClipboardSession& operator=(ClipboardSession&& other) noexcept {
        if (this != &other) {
            close();
            clipboard_ = std::exchange(other.clipboard_, nullptr);
        }
        return *this;
    }
    ~ClipboardSession() { close(); }

    Clipboard& clipboard() { return *clipboard_; }
    bool isOpen() const { return clipboard_ != nullptr; }
    void close() {
        if (clipboard_) std::exchange(clipboard_, nullptr)->close();
    }

private:
    explicit ClipboardSession(Clipboard& opened) : clipboard_(&opened) {}
    friend std::optional<ClipboardSession> openClipboardUnless(Platform&,
                                                               const std::function<bool()>&);
    Clipboard* clipboard_ = nullptr;
};

// Opens the clipboard, yielding to the event loop once between attempts, until it opens or
// `giveUp` (asked after each failed attempt's yield) says to stop.
std::optional<ClipboardSession> openClipboardUnless(Platform& platform,
                                                    const std::function<bool()>& giveUp);

// Opens the clipboard, waiting for as long as another program holds it.
ClipboardSession openClipboard(Platform& platform);

} // namespace snapkin
