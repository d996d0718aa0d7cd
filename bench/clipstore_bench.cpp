// Saves a 50 MB clipboard (text and a large private format) to "Clip.sav" through the fake
// clipboard and restores it, and in the same run writes and reads the same bytes with plain
// file calls: the reference. Prints both, their ratio, and how much the process's peak memory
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
#include "fake_desktop.h"
#include "temp_folder.h"

using namespace snapkin;

namespace {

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

Bytes pattern(std::size_t size, unsigned seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * seed + (i >> 12));
    return b;
}

// The reference: the same blocks written with one fwrite each and read back into freshly
// allocated buffers with one fread each, as a plain program would.
// The old file is deleted first, as the save replaces "Clip.sav" with a new file.
void plainWrite(const std::string& path, const std::vector<const Bytes*>& blocks) {
    std::remove(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::exit(1);
    for (const Bytes* b : blocks)
        std::fwrite(b->data(), 1, b->size(), f);
    std::fclose(f);
}

// The same with the durability the save has: written beside, flushed to the disk, moved over
// the old file.
void plainReplace(const std::string& path, const std::vector<const Bytes*>& blocks) {
    const std::string temporary = path + ".new";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) std::exit(1);
    for (const Bytes* b : blocks)
        std::fwrite(b->data(), 1, b->size(), f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
    std::rename(temporary.c_str(), path.c_str());
}

using Buffers = std::vector<std::unique_ptr<std::uint8_t[]>>;

// Into `out`, which keeps the buffers as the clipboard keeps the restored blocks. `zeroed`:
// zero-filled buffers, as the fake clipboard's blocks are (a std::vector's); else buffers left
// as allocated, as the system's GlobalAlloc gives them.
void plainRead(const std::string& path, const std::vector<const Bytes*>& blocks, bool zeroed,
               Buffers& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::exit(1);
    for (const Bytes* b : blocks) {
        out.emplace_back(zeroed ? new std::uint8_t[b->size()]() : new std::uint8_t[b->size()]);
        if (std::fread(out.back().get(), 1, b->size(), f) != b->size()) std::exit(1);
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

    fake::FakeDesktop desktop;
    fake::TempFolder folder;
    Program program;
    desktop.wire(program);
    const std::string savPath = folder.file("Clip.sav");
    const std::string plainPath = folder.file("plain.bin");

    const ClipboardFormat privateFormat = desktop.clipboard.registerName("Big Private Data");
    {
        Bytes text = pattern(textSize, 31);
        for (auto& c : text)
            c = static_cast<std::uint8_t>('a' + c % 26);
        text.back() = 0;
        desktop.clipboard.otherProgramCopies(
            {{kFormatText, std::move(text)}, {privateFormat, pattern(total - textSize, 57)}});
    }
    // The clipboard's blocks as they are now: each restore replaces them.
    const auto blocksNow = [&]() -> std::vector<const Bytes*> {
        return {&desktop.clipboard.find(kFormatText)->data,
                &desktop.clipboard.find(privateFormat)->data};
    };

    std::vector<double> save, restore, write, writeDurable, read, readZeroed;
    long savePeak = 0, restorePeak = 0, writePeak = 0, readPeak = 0;
    for (int run = 0; run < runs; ++run) {
        const std::vector<const Bytes*> blocks = blocksNow();
        const Timed w = measure([&] { plainWrite(plainPath, blocks); });
        const Timed wd = measure([&] { plainReplace(plainPath, blocks); });
        const Timed s = measure([&] {
            ClipboardSession session = openClipboard(program.platform);
            saveClipboardToFile(program, session, savPath);
        });
        Buffers kept;
        const Timed r = measure([&] { plainRead(plainPath, blocks, false, kept); });
        kept.clear();
        const Timed rz = measure([&] { plainRead(plainPath, blocks, true, kept); });
        kept.clear();
        // From an empty clipboard, as after another program emptied it, so that freeing the
        // old blocks neither costs the restore time nor hides its new blocks from the peak.
        desktop.clipboard.otherProgramCopies({});
        const Timed rs = measure([&] { restoreClipboardFromFile(program, savPath, 0); });
        write.push_back(w.ms);
        writeDurable.push_back(wd.ms);
        save.push_back(s.ms);
        read.push_back(r.ms);
        readZeroed.push_back(rz.ms);
        restore.push_back(rs.ms);
        savePeak = std::max(savePeak, s.peakKiB);
        writePeak = std::max(writePeak, w.peakKiB);
        readPeak = std::max(readPeak, r.peakKiB);
        restorePeak = std::max(restorePeak, rs.peakKiB);
    }
    const auto* text = desktop.clipboard.find(kFormatText);
    const auto* big = desktop.clipboard.find(privateFormat);
    if (!text || !big || text->data.size() != textSize || big->data.size() != total - textSize) {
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
    std::printf("  restore  %8.1f ms  plain read into zero-filled buffers (the fake clipboard's "
                "blocks are) %.1f ms  ratio %.2f\n",
                median(restore), median(readZeroed), median(restore) / median(readZeroed));
    return 0;
}
