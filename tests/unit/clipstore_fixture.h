#pragma once
// A program on the fake desktop with a clipboard, and helpers to write clipboard image files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/own_formats.h"
#include "program_on_fake_desktop.h"
#include "util/bytes.h"

namespace snapkin {

struct ImageRecord {
    std::int32_t id;
    std::string name;
    std::string data;
};

inline void putRecord(Bytes& out, const ImageRecord& r) {
    putI32(out, r.id);
    putI32(out, static_cast<std::int32_t>(r.name.size()));
    putText(out, r.name);
    putI32(out, static_cast<std::int32_t>(r.data.size()));
    putText(out, r.data);
}

// A file as the save writes it; `count` overrides the record count for damaged files.
inline Bytes imageFile(const std::vector<ImageRecord>& records,
                       std::optional<std::int32_t> count = std::nullopt) {
    Bytes out;
    putI32(out, -1);
    putI32(out, count.value_or(static_cast<std::int32_t>(records.size())));
    for (const auto& r : records)
        putRecord(out, r);
    return out;
}

// Format 13's block: little-endian UTF-16 with its terminator.
inline std::string utf16Block(std::u16string_view text) {
    std::string out;
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out + std::string(2, '\0');
}

inline std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

struct ClipStoreTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeClipboard& clipboard = desktop.clipboard;

    // Every test leaves the clipboard closed and has kept its rules.
    void TearDown() override {
        EXPECT_FALSE(clipboard.isOpen());
        EXPECT_EQ(clipboard.misuse, std::vector<std::string>{});
        EXPECT_EQ(program.clipStore.restoreBusy, 0);
    }

    bool save(const std::string& name, SaveObserver* observer = nullptr) {
        ClipboardSession session = openClipboard(program.platform);
        return saveClipboardToFile(program, session, folder.file(name), observer);
    }
    void restore(const std::string& name, std::int16_t markAfter = 0) {
        restoreClipboardFromFile(program, folder.file(name), markAfter);
    }
    // The clipboard's data under a format, as text; "-" when the format is absent.
    std::string dataOf(ClipboardFormat id) const {
        const auto* e = clipboard.find(id);
        return e ? text(e->data) : "-";
    }
};

} // namespace snapkin
