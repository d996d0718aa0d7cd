// Prints every format on the clipboard as another program sees it, in the clipboard's order:
// "format <id> <size> <hex bytes> <name>" for a memory block, "format <id> none - <name>" for
// anything else. Registered formats print their name, predefined ones "-".
#include <windows.h>

#include <cstdio>

int main() {
    bool opened = false;
    for (int i = 0; i < 200 && !(opened = OpenClipboard(nullptr)); ++i)
        Sleep(10);
    if (!opened) {
        std::printf("clipboard busy\n");
        return 1;
    }
    for (UINT id = EnumClipboardFormats(0); id; id = EnumClipboardFormats(id)) {
        char name[256] = "-";
        if (id >= 0xC000 && GetClipboardFormatNameA(id, name, sizeof name) == 0)
            std::snprintf(name, sizeof name, "-");
        // Handle formats are not memory blocks; only the block formats are printed in full.
        const bool handleFormat = id == CF_BITMAP || id == CF_METAFILEPICT || id == CF_PALETTE ||
                                  id == CF_ENHMETAFILE || (id >= 0x80 && id <= 0x8E) ||
                                  (id >= 0x300 && id <= 0x3FF);
        HANDLE h = handleFormat ? nullptr : GetClipboardData(id);
        const void* p = h ? GlobalLock(h) : nullptr;
        if (!p) {
            std::printf("format %u none - %s\n", id, name);
            continue;
        }
        const SIZE_T size = GlobalSize(h);
        std::printf("format %u %lu ", id, static_cast<unsigned long>(size));
        for (SIZE_T i = 0; i < size; ++i)
            std::printf("%02x", static_cast<const unsigned char*>(p)[i]);
        std::printf(" %s\n", name);
        GlobalUnlock(h);
    }
    CloseClipboard();
    return 0;
}
