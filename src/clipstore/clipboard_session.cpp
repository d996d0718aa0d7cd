/*
 * Opens the clipboard by retrying with one event-loop pass between attempts; only the Unless form
 * can stop early.
 */
#include "clipstore/clipboard_session.h"

#include "platform/platform.h"

namespace snapkin {

std::optional<ClipboardSession> openClipboardUnless(Platform& platform,
                                                    const std::function<bool()>& giveUp) {
    while (!platform.clipboard->open()) {
        platform.loop->yieldOnce();
        if (giveUp && giveUp()) return std::nullopt;
    }
    return ClipboardSession(*platform.clipboard);
}

ClipboardSession openClipboard(Platform& platform) {
    // With no giveUp the loop ends only once the clipboard opens, so the optional is always filled
    // here.
    return std::move(*openClipboardUnless(platform, nullptr));
}

} // namespace snapkin
