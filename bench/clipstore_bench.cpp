// Saves and restores one large clipboard block through the fake clipboard and prints the time
// taken and how much the process's peak memory grew: the save streams the block to the file
// and the restore reads the file straight into the new block, so neither should need a
// second copy of the data.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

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

} // namespace

int main() {
    constexpr std::size_t kBlock = 64u << 20;
    fake::FakeDesktop desktop;
    fake::TempFolder folder;
    Program program;
    desktop.wire(program);
    const std::string path = folder.file("Big.img");

    {
        Bytes big(kBlock);
        for (std::size_t i = 0; i < big.size(); ++i)
            big[i] = static_cast<std::uint8_t>(i * 31);
        desktop.clipboard.otherProgramCopies({{kFormatDib, std::move(big)}});
    }
    resetPeak();
    const long base = peakKiB();

    auto start = std::chrono::steady_clock::now();
    {
        ClipboardSession session = openClipboard(program.platform);
        saveClipboardToFile(program, session, path);
    }
    const double saveMs = msSince(start);
    const long afterSave = peakKiB();
    resetPeak();
    const long beforeRestore = peakKiB();

    start = std::chrono::steady_clock::now();
    restoreClipboardFromFile(program, path, 0);
    const double restoreMs = msSince(start);
    const long afterRestore = peakKiB();

    std::printf("block %zu MiB: save %.1f ms, peak memory +%ld KiB; restore %.1f ms, peak memory "
                "+%ld KiB\n",
                kBlock >> 20, saveMs, afterSave - base, restoreMs, afterRestore - beforeRestore);
    return 0;
}
