// Measures older snapshots' costs with the program's own core on this system:
//   archive_bench RUNS   in a fresh Data folder beside itself:
//   - the store of a snapshot into a full list (the rotation, inside the keyboard lock) with
//     "Keep older snapshots" off and on, and the archive's cap afterwards (outside the lock);
//   - the Find window's search over 30 slots and 500 archived snapshots of 10 KB text each,
//     one of them with a 50 MB image: loading the texts once, then RUNS searches.
// Prints median and worst beside the goals. Exit code 0 when every step did what it should.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "program.h"
#include "quiet_rows.h"
#include "snap/description_file.h"
#include "snap/slot_files.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_store.h"
#include "snap/snapshot_text_file.h"
#include "tool_support.h"
#include "util/folders.h"
#include "viewer/snapshot_catalogue.h"
#include "win32/desktop_windows.h"
#include "win32/find_window.h"
#include "win32/win32_platform.h"

using namespace snapkin;

namespace {

using tool::nowMs;

using tool::QuietRows;

struct Figures {
    std::vector<double> ms;
    double median() const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void writeFile(const std::string& path, const std::string& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// About 10 KB of words, different for each snapshot.
std::string documentText(int n) {
    static const char* words[] = {"garden", "letter", "winter", "Κόσμος",  "привет", "quarter",
                                  "orange", "silver", "meadow", "harbour", "engine", "candle"};
    std::string text;
    for (int i = 0; text.size() < 10 * 1024; ++i) {
        text += words[(i * 7 + n) % 12];
        text += (i % 12 == 11) ? "\r\n" : " ";
    }
    return text + " unique" + std::to_string(n);
}

void putSnapshot(Program& program, const std::string& base, int n, std::size_t imageSize) {
    const std::string description = fitDescription("10:00 - bench window " + std::to_string(n));
    std::string image(imageSize, 'i');
    writeFile(base + ".img", image);
    const Bytes tmb = descriptionFileBytes(Bytes(10, 'b'), description);
    writeFile(base + ".tmb", std::string(tmb.begin(), tmb.end()));
    writeSnapshotTextFile(*program.platform.files, base + ".txt", documentText(n), description);
}

void fillSlots(Program& program) {
    for (int n = 0; n < kSlotCount; ++n)
        putSnapshot(program, program.folders.dataFolder + "Clip" + std::to_string(n), n,
                    100 * 1024);
    program.snap.lastSlot = kSlotCount - 1;
}

void print(const char* what, const Figures& f, const char* goal) {
    char line[200];
    std::snprintf(line, sizeof line, "  %-44s median %7.2f ms  worst %7.2f ms  (%s)", what,
                  f.median(), f.worst(), goal);
    tool::say(line);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    win32::Win32Platform system;
    QuietRows rows;
    Program program;
    program.platform.files = &system.files;
    program.platform.clock = &system.clock;
    program.platform.rows = &rows;
    program.platform.codePage = &system.codePage;
    program.folders = makeFolders(win32::programFolder());
    CreateDirectoryA(program.folders.dataFolder.c_str(), nullptr);
    const std::string archive = archiveFolder(program);
    bool ok = true;

    // The store into a full list, inside the lock: the rotation with and without the archive.
    Figures off, on, cap;
    for (int run = 0; run < 2 * runs; ++run) {
        const bool keep = run % 2 == 1;
        program.settingsExtension.keepOlderSnapshots = keep ? 1 : 0;
        fillSlots(program);
        // An image of another length than the newest slot's: no duplicate.
        putSnapshot(program, program.folders.dataFolder + "Test", 1000 + run, 100 * 1024 + 1);
        const double t0 = nowMs();
        storeCapture(program, "10:01 - bench window");
        const double t1 = nowMs();
        ok &= program.snap.archiveCapDue == keep;
        (keep ? on : off).ms.push_back(t1 - t0);
        if (keep) {
            enforceArchiveCapIfDue(program);
            cap.ms.push_back(nowMs() - t1);
        }
    }
    if (listArchive(archive).size() != static_cast<std::size_t>(runs)) {
        tool::say("the archive does not hold one snapshot per run with the option on");
        ok = false;
    }
    tool::say("The store of a snapshot into a full list, inside the keyboard lock, " +
              std::to_string(runs) + " runs each (100 KB images):");
    print("rotation, Keep older snapshots off", off, "the rotation as before");
    print("rotation, Keep older snapshots on", on, "aim: no more than off + a few ms");
    print("archive cap afterwards (keyboard free)", cap, "outside the lock");

    // The search: 30 slots and 500 archived snapshots of 10 KB text, one 50 MB image.
    deleteArchive(archive);
    CreateDirectoryA(archive.c_str(), nullptr);
    fillSlots(program);
    for (int n = 0; n < 500; ++n) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "20261212-%06d-00", n);
        putSnapshot(program, archive + stem, 100 + n, n == 250 ? 50u * 1024 * 1024 : 1024);
    }
    SnapshotCatalogue catalogue;
    double t0 = nowMs();
    catalogue.refresh(program);
    const double load = nowMs() - t0;
    ok &= catalogue.snapshots().size() == 530;
    t0 = nowMs();
    catalogue.refresh(program);
    const double reload = nowMs() - t0;

    const char* queries[] = {"unique42", "GARDEN κόσμος", "ПРИВЕТ meadow unique7",
                             "nowhere",  "harbour",       "e"};
    Figures search;
    std::size_t lastCount = 0;
    for (int run = 0; run < runs; ++run) {
        t0 = nowMs();
        lastCount = catalogue.search(queries[run % 6]).size();
        search.ms.push_back(nowMs() - t0);
    }
    if (catalogue.search("unique142").size() != 1 || catalogue.search("garden").size() != 530) {
        tool::say("the search did not find what it should");
        ok = false;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "Find over 30 slots + 500 archived snapshots of 10 KB (one 50 MB image): "
                  "texts loaded once in %.1f ms, refreshed unchanged in %.1f ms",
                  load, reload);
    tool::say(line);
    print(("search, " + std::to_string(runs) + " searches").c_str(), search,
          "goal: first results within 100 ms of the last key");
    (void)lastCount;

    // The same in the Find window itself: from the field's new text to the list drawn.
    win32::Win32DesktopWindows desktop;
    program.platform.desktop = &desktop;
    win32::Win32FindWindow window(program, GetModuleHandleA(nullptr));
    t0 = nowMs();
    window.open();
    const double opened = nowMs() - t0;
    HWND find = ::FindWindowA(nullptr, "Find");
    HWND field = find ? FindWindowExW(find, nullptr, L"Edit", nullptr) : nullptr;
    HWND list = find ? FindWindowExW(find, nullptr, L"SysListView32", nullptr) : nullptr;
    Figures typed;
    for (int run = 0; field && list && run < runs; ++run) {
        t0 = nowMs();
        SetWindowTextW(field,
                       run % 2 ? L"GARDEN \x03ba\x03cc\x03c3\x03bc\x03bf\x03c2" : L"unique14");
        UpdateWindow(list);
        typed.ms.push_back(nowMs() - t0);
    }
    if (typed.ms.empty()) {
        tool::say("the Find window did not open");
        ok = false;
    }
    std::snprintf(line, sizeof line, "The Find window: opened with its texts loaded in %.1f ms",
                  opened);
    tool::say(line);
    print("query typed to its rows drawn (530 / 11 rows)", typed,
          "goal: within 100 ms of the last key");
    deleteArchive(archive);
    return ok ? 0 : 1;
}
