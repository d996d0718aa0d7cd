// Drives the clipboard store against the real clipboard, for the Wine tests.
//
//   clipboard_store roundtrip FILE   puts text, "HTML Format", a DIB and a private format on
//                                    the clipboard, marks it, saves it to FILE, empties the
//                                    clipboard, restores FILE and compares every format
//   clipboard_store hold FILE        puts text on the clipboard and keeps it open until FILE
//                                    exists in the current folder (at most 60 s)
//   clipboard_store keep-open FILE   keeps the clipboard open, as it is, the same way
//   clipboard_store save FILE        saves the clipboard to FILE (waiting while it is held)
//   clipboard_store private TEXT     copies TEXT with a format that asks clipboard tools
//                                    not to keep it
//   clipboard_store has-format NAME  whether a registered format is on the clipboard
//   clipboard_store copies N MS      makes N copies, one every MS ms, as other programs do:
//                                    text of 10 bytes to 1 MB, every third with a DIB
//   clipboard_store big MB           puts MB megabytes of text (lines of words) on the
//                                    clipboard and ends
//   clipboard_store has-big MB       whether the clipboard's text is that of "big MB"
//
// Prints what it finds; the exit code is 0 when everything matched, else 1.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/own_formats.h"
#include "program.h"
#include "win32/message_pump.h"
#include "win32/win32_clipboard.h"
#include "win32/win32_platform.h"

using namespace snapkin;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's event loop, counting its passes.
class PumpOnce : public win32::MessagePump {
public:
    void yieldOnce() override {
        ++passes;
        MessagePump::yieldOnce();
    }
    int passes = 0;
};

class FlagTimers : public Timers {
public:
    void setEnabled(TimerId id, bool on) override { enabled[id] = on; }
    bool isEnabled(TimerId id) override { return enabled[id]; }
    std::map<TimerId, bool> enabled;
};

struct Tool {
    HWND window = CreateWindowExA(0, "STATIC", "clipboard store test", WS_OVERLAPPED, 0, 0, 10, 10,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    win32::Win32FileAttributes files;
    win32::Win32Clipboard clipboard{[this] { return window; }};
    PumpOnce loop;
    FlagTimers timers;
    Program program;

    Tool() {
        program.platform.files = &files;
        program.platform.clipboard = &clipboard;
        program.platform.loop = &loop;
        program.platform.timers = &timers;
    }
    ~Tool() { DestroyWindow(window); }
};

bool put(UINT format, const Bytes& data) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, data.size());
    void* p = h ? GlobalLock(h) : nullptr;
    if (!p) return false;
    std::memcpy(p, data.data(), data.size());
    GlobalUnlock(h);
    if (SetClipboardData(format, h)) return true;
    GlobalFree(h);
    return false;
}

// The format's block as the clipboard holds it; empty when there is none.
Bytes get(UINT format) {
    HANDLE h = GetClipboardData(format);
    const void* p = h ? GlobalLock(h) : nullptr;
    if (!p) return {};
    Bytes data(static_cast<const std::uint8_t*>(p),
               static_cast<const std::uint8_t*>(p) + GlobalSize(h));
    GlobalUnlock(h);
    return data;
}

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A 4 x 3 pixel, 24-bit device-independent bitmap: header, then rows of 12 bytes.
Bytes smallDib() {
    Bytes dib(40 + 36, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, 40); // header size
    put32(4, 4);  // width
    put32(8, 3);  // height
    dib[12] = 1;  // planes
    dib[14] = 24; // bits per pixel
    put32(20, 36);
    for (std::size_t i = 40; i < dib.size(); ++i)
        dib[i] = static_cast<std::uint8_t>(i * 7);
    return dib;
}

struct Format {
    const char* label;
    UINT id;
    Bytes data;
};

std::vector<Format> testFormats() {
    const std::string html = "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000170\r\n"
                             "StartFragment:00000131\r\nEndFragment:00000134\r\n"
                             "<html><body>\r\n<!--StartFragment--><b>Hi</b><!--EndFragment-->\r\n"
                             "</body></html>";
    Bytes priv;
    for (int i = 0; i < 300; ++i)
        priv.push_back(static_cast<std::uint8_t>(255 - i % 256));
    std::string text = "Hello from the clipboard store\r\nsecond line";
    return {{"text", CF_TEXT, Bytes(text.begin(), text.end() + 1)},
            {"html", RegisterClipboardFormatA("HTML Format"), Bytes(html.begin(), html.end() + 1)},
            {"dib", CF_DIB, smallDib()},
            {"private", RegisterClipboardFormatA("Snapkin Test Private"), priv}};
}

struct Record {
    UINT id;
    std::string name;
    Bytes data;
};

// The records of an image file, read independently of the program's reader.
std::vector<Record> readImageFile(const char* path) {
    std::vector<Record> records;
    FILE* f = std::fopen(path, "rb");
    if (!f) return records;
    auto i32 = [&] {
        std::uint8_t b[4] = {};
        std::fread(b, 1, 4, f);
        return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 |
                                         static_cast<std::uint32_t>(b[3]) << 24);
    };
    i32();
    for (std::int32_t n = i32(); n > 0; --n) {
        Record r;
        r.id = static_cast<UINT>(i32());
        r.name.resize(static_cast<std::size_t>(i32()));
        std::fread(r.name.data(), 1, r.name.size(), f);
        r.data.resize(static_cast<std::size_t>(i32()));
        std::fread(r.data.data(), 1, r.data.size(), f);
        records.push_back(std::move(r));
    }
    std::fclose(f);
    return records;
}

bool check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "OK  " : "FAIL", what);
    return ok;
}

int roundTrip(const char* path) {
    Tool tool;
    bool ok = true;
    const std::vector<Format> formats = testFormats();

    {
        ClipboardSession session = openClipboard(tool.program.platform);
        EmptyClipboard();
        for (const auto& f : formats)
            ok &= check(put(f.id, f.data), f.label);
    }
    // What the clipboard holds now, block sizes as it reports them.
    std::vector<Bytes> before;
    {
        ClipboardSession session = openClipboard(tool.program.platform);
        for (const auto& f : formats)
            before.push_back(get(f.id));
    }

    registerOwnFormats(tool.program);
    markClipboard(tool.program, 0);
    const OwnFormats& own = tool.program.clipStore.ownFormats;
    ok &= check(IsClipboardFormatAvailable(own[0]) && IsClipboardFormatAvailable(CF_TEXT),
                "marked with SnapkinData, contents kept");

    {
        ClipboardSession session = openClipboard(tool.program.platform);
        ok &= check(saveClipboardToFile(tool.program, session, path), "saved");
    }
    const std::vector<Record> records = readImageFile(path);
    for (const auto& r : records) {
        std::printf("record %u \"%s\" %u bytes\n", r.id, r.name.c_str(),
                    static_cast<unsigned>(r.data.size()));
        if (isHandleFormat(r.id)) ok &= check(false, "no handle format saved");
    }

    {
        ClipboardSession session = openClipboard(tool.program.platform);
        EmptyClipboard();
    }
    ok &= check(CountClipboardFormats() == 0, "emptied");

    restoreClipboardFromFile(tool.program, path, 1);

    ClipboardSession session = openClipboard(tool.program.platform);
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const Bytes after = get(formats[i].id);
        std::printf("%s: %u bytes before, %u after\n", formats[i].label,
                    static_cast<unsigned>(before[i].size()), static_cast<unsigned>(after.size()));
        ok &= check(!after.empty() && after == before[i], formats[i].label);
    }
    for (const auto& r : records) {
        const UINT id = r.name.empty() ? r.id : RegisterClipboardFormatA(r.name.c_str());
        ok &= check(get(id) == r.data, ("record " + std::to_string(r.id) + " restored").c_str());
    }
    for (int i = 0; i < 4; ++i)
        ok &= check(get(own[i]) == bytesOf("ok"), "own format marked");
    return ok ? 0 : 1;
}

int hold(const char* releaseFile, bool putText) {
    Tool tool;
    ClipboardSession session = openClipboard(tool.program.platform);
    if (putText) {
        EmptyClipboard();
        const std::string text = "held for a while";
        put(CF_TEXT, Bytes(text.begin(), text.end() + 1));
    }
    std::printf("holding\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + 60000;
    while (GetFileAttributesA(releaseFile) == INVALID_FILE_ATTRIBUTES &&
           static_cast<LONG>(end - GetTickCount()) > 0)
        Sleep(20);
    session.close();
    std::printf("released\n");
    return 0;
}

int save(const char* path) {
    Tool tool;
    std::printf("opening\n"); // for a test to know the wait has begun
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    ClipboardSession session = openClipboard(tool.program.platform);
    const DWORD waited = GetTickCount() - start;
    const bool saved = saveClipboardToFile(tool.program, session, path);
    session.close();
    std::printf("waited %lu ms, %d event-loop passes\n", static_cast<unsigned long>(waited),
                tool.loop.passes);
    return check(saved, "saved") ? 0 : 1;
}

// Copies text the way a password manager does: with a format that asks clipboard tools not
// to keep it.
int copyPrivate(const char* text) {
    Tool tool;
    ClipboardSession session = openClipboard(tool.program.platform);
    EmptyClipboard();
    const std::string t = text;
    put(CF_TEXT, Bytes(t.begin(), t.end() + 1));
    put(RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing"), Bytes(4, 0));
    return 0;
}

int hasFormat(const char* name) {
    Tool tool;
    ClipboardSession session = openClipboard(tool.program.platform);
    const Bytes data = get(RegisterClipboardFormatA(name));
    std::printf("%s: %u bytes \"%.*s\"\n", name, static_cast<unsigned>(data.size()),
                static_cast<int>(data.size()), reinterpret_cast<const char*>(data.data()));
    return data.empty() ? 1 : 0;
}

int copies(int count, int pauseMs) {
    Tool tool;
    static constexpr std::size_t kSizes[] = {10, 1000, 100000, 1000000, 300};
    for (int i = 0; i < count; ++i) {
        {
            ClipboardSession session = openClipboard(tool.program.platform);
            EmptyClipboard();
            const std::size_t size = kSizes[static_cast<std::size_t>(i) % std::size(kSizes)];
            Bytes text(size, static_cast<std::uint8_t>('a' + i % 26));
            text.push_back(0);
            put(CF_TEXT, text);
            if (i % 3 == 0) put(CF_DIB, smallDib());
        }
        std::printf("copy %d\n", i + 1);
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(pauseMs));
    }
    return 0;
}

// MB megabytes of text, as from a log file or a database dump, with its terminator.
Bytes bigText(int megabytes) {
    const std::string line = "The quick brown fox jumps over the lazy dog, line after line.\r\n";
    const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    Bytes text;
    text.reserve(size + 1);
    while (text.size() < size)
        text.push_back(static_cast<std::uint8_t>(line[text.size() % line.size()]));
    text.push_back(0);
    return text;
}

int bigCopy(int megabytes) {
    Tool tool;
    const Bytes text = bigText(megabytes);
    ClipboardSession session = openClipboard(tool.program.platform);
    EmptyClipboard();
    const bool ok = put(CF_TEXT, text);
    std::printf("copied %u bytes\n", static_cast<unsigned>(text.size()));
    return check(ok, "big copy") ? 0 : 1;
}

int hasBig(int megabytes) {
    Tool tool;
    ClipboardSession session = openClipboard(tool.program.platform);
    const Bytes text = get(CF_TEXT);
    std::printf("text: %u bytes\n", static_cast<unsigned>(text.size()));
    return check(text == bigText(megabytes), "the big copy") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    int code = 1;
    if (mode == "roundtrip")
        code = roundTrip(argv[2]);
    else if (mode == "hold" || mode == "keep-open")
        code = hold(argv[2], mode == "hold");
    else if (mode == "save")
        code = save(argv[2]);
    else if (mode == "private")
        code = copyPrivate(argv[2]);
    else if (mode == "has-format")
        code = hasFormat(argv[2]);
    else if (mode == "big")
        code = bigCopy(std::atoi(argv[2]));
    else if (mode == "has-big")
        code = hasBig(std::atoi(argv[2]));
    else if (mode == "copies" && argc > 3)
        code = copies(std::atoi(argv[2]), std::atoi(argv[3]));
    else
        std::printf("usage: clipboard_store roundtrip|hold|keep-open|save|private|has-format|"
                    "copies|big|has-big ARG\n");
    std::fflush(stdout);
    return code;
}
