/*
 * Reads and sets the registered formats that ask clipboard histories and managers to skip a
 * clipboard, on a clipboard the caller has opened. Each call registers the four names again to
 * learn their ids, then tests presence or leading bytes. The program signs its own exclude and
 * ignore flags, so they can be told from another program's.
 */
#include "clipstore/history_flags.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "program.h"

namespace snapkin {

namespace {

// A 32-bit zero: what the history and cloud formats hold to say no, and the unsigned presence
// bytes for FlagsFor::ItsContent.
constexpr std::array<std::uint8_t, 4> kZero = {0, 0, 0, 0};

struct FlagIds {
    ClipboardFormat exclude, ignore, history, cloud;
};

FlagIds flagIds(Clipboard& clipboard) {
    const auto id = [&](std::string_view name) {
        return clipboard.registerName(std::string(name));
    };
    return {id(kExcludeFormatName), id(kViewerIgnoreFormatName), id(kHistoryFormatName),
            id(kCloudFormatName)};
}

bool present(Clipboard& clipboard, ClipboardFormat id) {
    return id != 0 && clipboard.isAvailable(id);
}

// Only the block's leading bytes are compared, so a longer block that starts with `start` matches;
// a missing block leaves false.
bool holds(Clipboard& clipboard, ClipboardFormat id, std::span<const std::uint8_t> start) {
    if (!present(clipboard, id)) return false;
    bool match = false;
    clipboard.readBlock(id, [&](std::span<const std::uint8_t> data) {
        match = data.size() >= start.size() && std::equal(start.begin(), start.end(), data.begin());
    });
    return match;
}

std::span<const std::uint8_t> signature() {
    return {reinterpret_cast<const std::uint8_t*>(kOwnFlagsSignature.data()),
            kOwnFlagsSignature.size()};
}

// Another program's request, or the program's own: the formats that keep content from being
// kept. The cloud format alone only keeps it on this machine.
bool asksNotToBeKept(Clipboard& clipboard, const FlagIds& ids) {
    return present(clipboard, ids.exclude) || present(clipboard, ids.ignore) ||
           holds(clipboard, ids.history, kZero);
}

bool carriesOwnFlags(Clipboard& clipboard, const FlagIds& ids) {
    // Only the exclude format is checked for the signature; flagForHistories writes the ignore
    // flag with it.
    return holds(clipboard, ids.exclude, signature());
}

bool put(Clipboard& clipboard, ClipboardFormat id, std::span<const std::uint8_t> bytes) {
    // A failed registration gives id 0, and such a flag is skipped like a failed allocation; the
    // other flags still go on.
    if (id == 0) return false;
    auto block = clipboard.allocateBlock(bytes.size());
    if (!block) return false;
    std::copy(bytes.begin(), bytes.end(), block->bytes().begin());
    return clipboard.setData(id, std::move(block));
}

} // namespace

bool carriesOwnFlags(Clipboard& clipboard) {
    return carriesOwnFlags(clipboard, flagIds(clipboard));
}

bool carriesOthersFlags(Clipboard& clipboard) {
    const FlagIds ids = flagIds(clipboard);
    return asksNotToBeKept(clipboard, ids) && !carriesOwnFlags(clipboard, ids);
}

bool holdsPrivateContent(Program& program, Clipboard& clipboard) {
    const FlagIds ids = flagIds(clipboard);
    if (!asksNotToBeKept(clipboard, ids)) return false;
    // Signed flags without the mark in own format 0 still count as private, so that content is
    // kept in memory only.
    return !(carriesOwnFlags(clipboard, ids) &&
             clipboard.isAvailable(program.clipStore.ownFormats[0]));
}

void flagForHistories(Clipboard& clipboard, FlagsFor whose) {
    const FlagIds ids = flagIds(clipboard);
    // Flags already there stay as they are: another program's as it set them, and the
    // program's own, which writing again would only make one more change for histories.
    if (asksNotToBeKept(clipboard, ids)) return;
    // For ItsContent the presence flags hold zeros instead of the signature, so carriesOwnFlags
    // never takes them for the program's own.
    const std::span<const std::uint8_t> presence =
        whose == FlagsFor::Program ? signature() : std::span<const std::uint8_t>(kZero);
    put(clipboard, ids.exclude, presence);
    put(clipboard, ids.ignore, presence);
    put(clipboard, ids.history, kZero);
    put(clipboard, ids.cloud, kZero);
}

std::vector<ClipboardFormat> ownFlagFormats(Clipboard& clipboard) {
    const FlagIds ids = flagIds(clipboard);
    // Another program's flags give an empty list, so a save keeps them as content.
    if (!carriesOwnFlags(clipboard, ids)) return {};
    return {ids.exclude, ids.ignore, ids.history, ids.cloud};
}

} // namespace snapkin
