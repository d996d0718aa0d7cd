// Saves a 50 MB clipboard (text and a large private format) to "Clip.sav" and restores it, and
// in the same run writes and reads the same bytes with plain file calls: the reference. The
// clipboard is an in-memory one whose blocks are allocated as the system's GlobalAlloc gives
// them, not zero-filled (the fake desktop's are std::vectors, which a restore would pay for
// twice). Prints both, their ratio, and how much the process's peak memory
// grew. The save streams each block straight from the clipboard to the file and the restore
// reads the file straight into the new blocks, so neither should need a second copy.
//   clipstore_bench [MB] [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "program_on_fake_desktop.h"

using namespace snapkin;

namespace {

// A block of `size` bytes as GlobalAlloc gives it: allocated, not cleared.
struct RawBlock : ClipboardBlock {
    explicit RawBlock(std::size_t n) : data(new std::uint8_t[n]), size(n) {}
    std::span<std::uint8_t> bytes() override { return {data.get(), size}; }
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size;
};

// The clipboard of one program that never has to wait: formats in the order they were set.
class MemoryClipboard : public Clipboard {
public:
    bool open() override { return true; }
    void close() override {}
    bool empty() override {
        blocks_.clear();
        ++sequence_;
        return true;
    }
    ClipboardFormat nextFormat(ClipboardFormat after) override {
        auto it = blocks_.begin();
        if (after != 0) {
            it = std::find_if(blocks_.begin(), blocks_.end(),
                              [after](const auto& b) { return b.first == after; });
            if (it != blocks_.end()) ++it;
        }
        return it == blocks_.end() ? 0 : it->first;
    }
    std::string formatName(ClipboardFormat id, int chars) override {
        for (const auto& [name, registered] : names_)
            if (registered == id) return name.substr(0, static_cast<std::size_t>(chars - 1));
        return {};
    }
    ClipboardFormat registerName(const std::string& name) override {
        for (const auto& [registered, id] : names_)
            if (registered == name) return id;
        names_.emplace_back(name,
                            kFirstRegisteredFormat + static_cast<ClipboardFormat>(names_.size()));
        return names_.back().second;
    }
    bool isAvailable(ClipboardFormat id) override { return block(id) != nullptr; }
    BlockRead readBlock(ClipboardFormat id,
                        const std::function<void(std::span<const std::uint8_t>)>& r) override {
        RawBlock* b = block(id);
        if (!b) return BlockRead::NoHandle;
        r({b->data.get(), b->size});
        return BlockRead::Read;
    }
    std::unique_ptr<ClipboardBlock> allocateBlock(std::size_t size) override {
        return size == 0 ? nullptr : std::make_unique<RawBlock>(size);
    }
    bool setData(ClipboardFormat id, std::unique_ptr<ClipboardBlock> data) override {
        std::unique_ptr<RawBlock> raw(static_cast<RawBlock*>(data.release()));
        auto it = std::find_if(blocks_.begin(), blocks_.end(),
                               [id](const auto& b) { return b.first == id; });
        if (it != blocks_.end())
            it->second = std::move(raw);
        else
            blocks_.emplace_back(id, std::move(raw));
        ++sequence_;
        return true;
    }
    std::uint32_t sequenceNumber() override { return sequence_; }

    RawBlock* block(ClipboardFormat id) {
        for (auto& [known, b] : blocks_)
            if (known == id) return b.get();
        return nullptr;
    }

private:
    std::vector<std::pair<ClipboardFormat, std::unique_ptr<RawBlock>>> blocks_;
    std::vector<std::pair<std::string, ClipboardFormat>> names_;
    std::uint32_t sequence_ = 1;
};

// Starts the peak-memory count anew from the current resident size (Linux).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Peak resident memory of this process in KiB (Linux).
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Timed {
    double ms = 0;
    long peakKiB = 0;
};

// Runs `work` and measures its time and how far it raised the peak resident size.
template <typename F> Timed measure(F&& work) {
    resetPeak();
    const long base = peakKiB();
    const auto start = std::chrono::steady_clock::now();
    work();
    Timed t;
    t.ms = msSince(start);
    t.peakKiB = peakKiB() - base;
    return t;
}

// A block of `size` bytes of a pattern; `letters`: lower-case letters ending in a 0, as text.
std::unique_ptr<RawBlock> pattern(std::size_t size, unsigned seed, bool letters) {
    auto b = std::make_unique<RawBlock>(size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto v = static_cast<std::uint8_t>(i * seed + (i >> 12));
        b->data[i] = letters ? static_cast<std::uint8_t>('a' + v % 26) : v;
    }
    if (letters) b->data[size - 1] = 0;
    return b;
}

using Blocks = std::vector<std::span<const std::uint8_t>>;

// The reference: the same blocks written with one fwrite each and read back into freshly
// allocated buffers with one fread each, as a plain program would.
// The old file is deleted first, as the save replaces "Clip.sav" with a new file.
void plainWrite(const std::string& path, const Blocks& blocks) {
    std::remove(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::exit(1);
    for (const auto& b : blocks)
        std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// The same with the durability the save has: written beside, flushed to the disk, moved over
// the old file.
void plainReplace(const std::string& path, const Blocks& blocks) {
    const std::string temporary = path + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) std::exit(1);
    for (const auto& b : blocks)
        std::fwrite(b.data(), 1, b.size(), f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
    std::rename(temporary.c_str(), path.c_str());
}

using Buffers = std::vector<std::unique_ptr<std::uint8_t[]>>;

// Into `out`, which keeps the buffers as the clipboard keeps the restored blocks.
void plainRead(const std::string& path, const Blocks& blocks, Buffers& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::exit(1);
    for (const auto& b : blocks) {
        out.emplace_back(new std::uint8_t[b.size()]);
        if (std::fread(out.back().get(), 1, b.size(), f) != b.size()) std::exit(1);
    }
    std::fclose(f);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t mb = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const std::size_t total = mb << 20;
    const std::size_t textSize = total / 5; // 10 MB of 50: text, the rest a private format

    fake::ProgramOnFakeDesktop world;
    Program& program = world.program;
    const fake::TempFolder& folder = world.folder;
    MemoryClipboard clipboard;
    program.platform.clipboard = &clipboard;
    const std::string savPath = folder.file("Clip.sav");
    const std::string plainPath = folder.file("plain.bin");

    const ClipboardFormat privateFormat = clipboard.registerName("Big Private Data");
    clipboard.setData(kFormatText, pattern(textSize, 31, true));
    clipboard.setData(privateFormat, pattern(total - textSize, 57, false));
    // The clipboard's blocks as they are now: each restore replaces them.
    const auto blocksNow = [&]() -> Blocks {
        Blocks now;
        for (ClipboardFormat id : {kFormatText, privateFormat})
            if (RawBlock* b = clipboard.block(id)) now.emplace_back(b->data.get(), b->size);
        return now;
    };

    std::vector<double> save, restore, write, writeDurable, read;
    long savePeak = 0, restorePeak = 0, writePeak = 0, readPeak = 0;
    for (int run = 0; run < runs; ++run) {
        const Blocks blocks = blocksNow();
        const Timed w = measure([&] { plainWrite(plainPath, blocks); });
        const Timed wd = measure([&] { plainReplace(plainPath, blocks); });
        const Timed s = measure([&] {
            ClipboardSession session = openClipboard(program.platform);
            saveClipboardToFile(program, session, savPath);
        });
        Buffers kept;
        const Timed r = measure([&] { plainRead(plainPath, blocks, kept); });
        kept.clear();
        // From an empty clipboard, as after another program emptied it, so that freeing the
        // old blocks neither costs the restore time nor hides its new blocks from the peak.
        clipboard.empty();
        const Timed rs = measure([&] { restoreClipboardFromFile(program, savPath, 0); });
        write.push_back(w.ms);
        writeDurable.push_back(wd.ms);
        save.push_back(s.ms);
        read.push_back(r.ms);
        restore.push_back(rs.ms);
        savePeak = std::max(savePeak, s.peakKiB);
        writePeak = std::max(writePeak, w.peakKiB);
        readPeak = std::max(readPeak, r.peakKiB);
        restorePeak = std::max(restorePeak, rs.peakKiB);
    }
    const Blocks restored = blocksNow();
    if (restored.size() != 2 || restored[0].size() != textSize ||
        restored[1].size() != total - textSize) {
        std::fprintf(stderr, "the restore did not bring the clipboard back\n");
        return 1;
    }

    const double dataKiB = static_cast<double>(total >> 10);
    std::printf("Clip.sav of %zu MiB (%zu MiB text + %zu MiB private format), medians of %d runs "
                "(aim: at most 1.3 x the plain calls; peak extra memory at most 1 x the data)\n",
                mb, textSize >> 20, (total - textSize) >> 20, runs);
    std::printf(
        "  save     %8.1f ms  plain write %8.1f ms  ratio %.2f  peak +%ld KiB (%.2f x data), "
        "plain +%ld KiB\n",
        median(save), median(write), median(save) / median(write), savePeak, savePeak / dataKiB,
        writePeak);
    std::printf(
        "  save     %8.1f ms  plain write to a file beside, flushed to the disk, moved over "
        "the old one (what the save does) %.1f ms  ratio %.2f\n",
        median(save), median(writeDurable), median(save) / median(writeDurable));
    std::printf(
        "  restore  %8.1f ms  plain read  %8.1f ms  ratio %.2f  peak +%ld KiB (%.2f x data), "
        "plain +%ld KiB\n",
        median(restore), median(read), median(restore) / median(read), restorePeak,
        restorePeak / dataKiB, readPeak);
    return 0;
}
