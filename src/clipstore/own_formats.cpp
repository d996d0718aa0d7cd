/*
 * Registers the program's own clipboard format names and puts small marker blocks under them.
 * registerOwnFormats fills program.clipStore.ownFormats, which the marking functions and
 * isOwnFormat then read, so it has to run first. Marking allocates every block before anything is
 * put, then hands each block's ownership to the clipboard through setData.
 */
#include "clipstore/own_formats.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clipstore/clipboard_session.h"
#include "program.h"

namespace snapkin {

void registerOwnFormats(Program& program) {
    Platform& platform = program.platform;
    // The braces close the session before Timer1 is turned back on, so the timer stays off for the
    // whole time the clipboard is open.
    platform.timers->setEnabled(TimerId::Timer1, false);
    {
        ClipboardSession session = openClipboard(platform);
        for (std::size_t i = 0; i < ownFormatNames.size(); ++i) {
            const std::string name(ownFormatNames[i]);
            ClipboardFormat id = session.clipboard().registerName(name);
            // An id of 0 counts as a failed registration. The retry has no limit, so this loop
            // only ends once the name registers.
            while (id == 0) {
                platform.loop->yieldOnce();
                id = session.clipboard().registerName(name);
            }
            program.clipStore.ownFormats[i] = id;
        }
    }
    platform.timers->setEnabled(TimerId::Timer1, true);
}

namespace {

std::vector<std::unique_ptr<ClipboardBlock>> markBlocks(Clipboard& clipboard, std::int16_t count) {
    // The count is capped at the last index, and the range is inclusive: a count of 2 gives
    // indices 0 to 2 (three blocks), a count of 7 gives 0 to 4, and a negative count gives no
    // blocks.
    const int last = std::min<int>(count, static_cast<int>(ownFormatNames.size()) - 1);
    std::vector<std::unique_ptr<ClipboardBlock>> blocks;
    for (int i = 0; i <= last; ++i) {
        auto block = clipboard.allocateBlock(markerBytes.size());
        if (block) std::memcpy(block->bytes().data(), markerBytes.data(), markerBytes.size());
        // A failed allocation still takes its place in the vector, so block i always belongs to
        // ownFormats[i].
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void putMarks(const Program& program, Clipboard& clipboard,
              std::vector<std::unique_ptr<ClipboardBlock>> blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Null blocks are skipped, so a format whose allocation failed is left unmarked.
        if (blocks[i]) clipboard.setData(program.clipStore.ownFormats[i], std::move(blocks[i]));
    }
}

} // namespace

void markClipboard(Program& program, std::int16_t count) {
    // The blocks are made before the clipboard is opened, so it is held open only briefly.
    auto blocks = markBlocks(*program.platform.clipboard, count);
    ClipboardSession session = openClipboard(program.platform);
    putMarks(program, session.clipboard(), std::move(blocks));
}

void markOpenClipboard(const Program& program, Clipboard& clipboard, std::int16_t count) {
    putMarks(program, clipboard, markBlocks(clipboard, count));
}

bool isOwnFormat(const OwnFormats& ownFormats, ClipboardFormat id) {
    // A linear search over the registered ids.
    return std::find(ownFormats.begin(), ownFormats.end(), id) != ownFormats.end();
}

} // namespace snapkin
