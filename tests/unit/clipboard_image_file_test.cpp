/*
 * Pins the clipboard image file: a -1 marker and a record count, then for each record an int32
 * format number, a length-prefixed name and length-prefixed data, as the fixture's imageFile
 * builds it. A save runs through an open ClipboardSession into saveClipboardToFile, which passes
 * over handle, OLE-named, empty and data-less formats and reports what it enumerates and writes to
 * a SaveObserver. A restore reads such a file back through restoreClipboardFromFile, matching
 * registered formats by name and passing over records it cannot use. Damaged lengths end the read.
 * After every test the fake clipboard must be closed and restoreBusy back at zero.
 */
#include <filesystem>

#include "clipstore_fixture.h"

namespace snapkin {
namespace {

using Kind = fake::FakeClipboard::DataKind;
using Formats = std::vector<ClipboardFormat>;

// Remembers what a save reports.
struct Watcher : SaveObserver {
    // Every format number the save reports enumerating, in order; it is compared with the
    // clipboard's full list, skipped formats included.
    Formats enumerated;
    // Each record the save reports writing, with its bytes copied into a string so they outlive
    // the span the save passed.
    std::vector<std::pair<ClipboardFormat, std::string>> written;
    void formatEnumerated(ClipboardFormat id) override { enumerated.push_back(id); }
    void recordWritten(ClipboardFormat id, std::span<const std::uint8_t> data) override {
        written.emplace_back(id, std::string(data.begin(), data.end()));
    }
};

struct ImageFileTest : ClipStoreTest {};

TEST_F(ImageFileTest, AnEmptyClipboardSavesAsEightBytes) {
    folder.write("Clip.sav", Bytes(100, 0x55)); // an older, longer file is replaced
    ASSERT_TRUE(save("Clip.sav"));
    // Eight bytes: the -1 marker as four 0xFF bytes, then a record count of 0 and no records, so
    // none of the hundred old bytes may remain.
    EXPECT_EQ(folder.read("Clip.sav"), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST_F(ImageFileTest, SaveKeepsMemoryBlocksAndTellsTheObserverEverything) {
    const ClipboardFormat html = clipboard.registerName("HTML Format");
    const ClipboardFormat descriptor = clipboard.registerName("Object Descriptor");
    const ClipboardFormat olePrivate = clipboard.registerName("ole private data");
    const ClipboardFormat link = clipboard.registerName("Link Source");
    const ClipboardFormat embed = clipboard.registerName("EMBED SOURCE");
    const ClipboardFormat native = clipboard.registerName("Native");
    const ClipboardFormat delayed = clipboard.registerName("Delayed");
    const std::string textBytes("ab\0\0\0\0\0\0", 8); // block larger than its text
    // Of these thirteen entries only text, HTML and DIB are written. Passed over are the bitmap
    // handle, the metafile-picture block, the five formats with OLE names, the data-less delayed
    // format, the block labelled gdi object and the zero-size block.
    clipboard.otherProgramCopies({
        {kFormatText, Bytes(textBytes.begin(), textBytes.end())},
        {kFormatBitmap, {}, Kind::Handle},
        fake::blockEntry(kFormatMetafilePict, "holds a metafile handle"),
        fake::blockEntry(descriptor, "d"),
        fake::blockEntry(html, "<b>x</b>"),
        fake::blockEntry(olePrivate, "o"),
        fake::blockEntry(link, "l"),
        fake::blockEntry(embed, "e"),
        fake::blockEntry(native, "n"),
        {delayed, {}, Kind::NoData},
        fake::blockEntry(0x0301, "gdi object"),
        {0x0081, {}, Kind::Block}, // a block of size 0
        fake::blockEntry(kFormatDib, "BMP"),
    });
    Watcher watcher;

    ASSERT_TRUE(save("Test.img", &watcher));

    // The text record keeps all eight bytes of its block, trailing zeros included. Built-in
    // formats carry an empty name; the registered HTML format carries its name.
    EXPECT_EQ(folder.read("Test.img"),
              imageFile({{kFormatText, "", textBytes},
                         {static_cast<std::int32_t>(html), "HTML Format", "<b>x</b>"},
                         {kFormatDib, "", "BMP"}}));
    // The observer hears of every format in clipboard order, whether it is kept or not.
    EXPECT_EQ(watcher.enumerated, clipboard.formats());
    using Written = std::vector<std::pair<ClipboardFormat, std::string>>;
    EXPECT_EQ(watcher.written,
              (Written{{kFormatText, textBytes}, {html, "<b>x</b>"}, {kFormatDib, "BMP"}}));

    // Kept in memory, whole or in blocks, the image is the file's, its record count included.
    ClipboardSession session = openClipboard(program.platform);
    Bytes whole;
    saveClipboardToMemory(session, whole);
    std::vector<Bytes> chunks;
    saveClipboardInChunks(session, chunks);
    // Concatenating the chunks in order must rebuild the image exactly, so no chunk may repeat,
    // drop or reorder bytes at a boundary.
    Bytes joined;
    for (const Bytes& chunk : chunks)
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    EXPECT_EQ(whole, folder.read("Test.img"));
    EXPECT_EQ(joined, folder.read("Test.img"));
}

TEST_F(ImageFileTest, NamesAreCutTo253Characters) {
    const std::string longName(255, 'q'); // the longest name the system registers
    clipboard.otherProgramCopies({fake::blockEntry(clipboard.registerName(longName), "z")});
    ASSERT_TRUE(save("Test.img"));
    // The name is written with only its first 253 characters, and its length field says 253.
    EXPECT_EQ(folder.read("Test.img"),
              imageFile({{static_cast<std::int32_t>(kFirstRegisteredFormat),
                          longName.substr(0, 253), "z"}}));
}

TEST_F(ImageFileTest, SaveReportsAFileItCannotCreate) {
    clipboard.otherProgramCopies({fake::textEntry("kept")});
    // A directory under the file's name means the file cannot be opened for writing.
    std::filesystem::create_directory(folder.file("Clip.sav"));
    EXPECT_FALSE(save("Clip.sav"));
    // The fake desktop marks Hidden.sav as hidden; the save must fail on it and leave its three
    // bytes as they were.
    desktop.files.hidden.insert(folder.file("Hidden.sav"));
    folder.write("Hidden.sav", {1, 2, 3});
    EXPECT_FALSE(save("Hidden.sav"));
    EXPECT_EQ(folder.read("Hidden.sav"), (Bytes{1, 2, 3}));
}

// The lists pin the rule from both sides. The OLE names match in any letter case, and so do a few
// other names. Near misses such as Native Text and Embed Source 2, and the empty name, do not
// match.
TEST(SkippedFormatName, OleFormatsInAnyCaseAndNothingElse) {
    for (const char* name : {"Object Descriptor", "Link Source", "Embed Source", "Native",
                             "OLE Private Data", "embed source", "nAtIvE", "Link Source Descriptor",
                             "Embedded Object", "hyperlink", "my ole data"}) {
        EXPECT_TRUE(isSkippedFormatName(name)) << name;
    }
    for (const char* name : {"", "HTML Format", "Native Text", "Embed Source 2", "OLE",
                             "Rich Text Format", "SnapkinData"}) {
        EXPECT_FALSE(isSkippedFormatName(name)) << name;
    }
}

TEST_F(ImageFileTest, RestorePutsBackTextAndRegisteredFormatsUnderTheirNewNumbers) {
    clipboard.registerName("Some Other Format"); // so "HTML Format" gets 0xC001 today
    clipboard.otherProgramCopies({fake::textEntry("the user's own copy")});
    // The saved number 0xC0AB is ignored for a registered format; the restore registers the saved
    // name and uses whatever number the clipboard gives it now.
    folder.write("Clip3.img", imageFile({{kFormatText, "", std::string("hi\0", 3)},
                                         {0xC0AB, "HTML Format", "<i>hi</i>"},
                                         {kFormatDib, "", "DIB"}}));

    restore("Clip3.img");

    const ClipboardFormat html = clipboard.idOf("HTML Format");
    EXPECT_EQ(html, 0xC001u);
    // The restore replaces the user's own copy and keeps the file's record order.
    EXPECT_EQ(clipboard.formats(), (Formats{kFormatText, html, kFormatDib}));
    EXPECT_EQ(dataOf(kFormatText), std::string("hi\0", 3));
    EXPECT_EQ(dataOf(html), "<i>hi</i>");
    EXPECT_EQ(dataOf(kFormatDib), "DIB");
    // After a restore the program, not the other one, owns the clipboard.
    EXPECT_EQ(clipboard.owner(), fake::ClipboardOwner::Program);
}

TEST_F(ImageFileTest, ASavedClipboardComesBackByteForByte) {
    const ClipboardFormat priv = clipboard.registerName("Private Stuff");
    clipboard.otherProgramCopies({fake::textEntry("text"),
                                  fake::blockEntry(priv, "\x01\x02"),
                                  {kFormatBitmap, {}, Kind::Handle},
                                  fake::blockEntry(kFormatDib, "D")});
    ASSERT_TRUE(save("Clip.sav"));
    // A different copy in between shows that the restore replaces the current contents rather than
    // adding to them.
    clipboard.otherProgramCopies({fake::textEntry("something else")});

    restore("Clip.sav");

    // The bitmap handle was never saved, so it does not come back. The text returns as five bytes,
    // ending in a terminating zero.
    EXPECT_EQ(clipboard.formats(), (Formats{kFormatText, priv, kFormatDib}));
    EXPECT_EQ(dataOf(kFormatText), std::string("text\0", 5));
    EXPECT_EQ(dataOf(priv), "\x01\x02");
}

TEST_F(ImageFileTest, ASkippedRecordIsPassedOverAndTheNextOneStillRead) {
    // Both OLE-named records are stepped over by their lengths, the second with no data at all,
    // and reading goes on to the text record.
    folder.write("Clip.sav", imageFile({{0xC010, "OLE Private Data", "ole bytes"},
                                        {0xC011, "link source", ""},
                                        {kFormatText, "", "after"}}));
    restore("Clip.sav");
    EXPECT_EQ(clipboard.formats(), Formats{kFormatText});
    EXPECT_EQ(dataOf(kFormatText), "after");
    EXPECT_EQ(clipboard.idOf("OLE Private Data"), 0u) << "a skipped name is not registered";
}

TEST_F(ImageFileTest, MissingOrEmptyFilesLeaveTheClipboardEmpty) {
    // Runs once with no file and once with a header whose count is 0; either way the old text is
    // cleared and nothing is put back.
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "count 0" : "missing");
        if (withFile) folder.write("Clip.sav", imageFile({}));
        clipboard.otherProgramCopies({fake::textEntry("old")});
        restore("Clip.sav");
        EXPECT_EQ(clipboard.formats(), Formats{});
        EXPECT_TRUE(folder.exists("Clip.sav"));
    }
}

struct DamagedFile {
    const char* what;
    Bytes file;
    Formats restored;
};

// Appends raw int32 fields and then bytes to a file's head, to hand-build a last record that
// imageFile cannot produce. Example: imageFile({text}, 2) plus {kFormatDib, 0, 4} and "dib" claims
// two records, and the second claims four data bytes when only three follow.
Bytes withTail(Bytes head, std::initializer_list<std::int32_t> fields,
               const std::string& bytes = "") {
    for (std::int32_t f : fields)
        putI32(head, f);
    putText(head, bytes);
    return head;
}

TEST_F(ImageFileTest, DamagedFilesRestoreWhatFitsAndEnd) {
    const ImageRecord text{kFormatText, "", "text"};
    const ImageRecord dib{kFormatDib, "", "dib"};
    // The largest int32; as a length it reaches far past the end of every file here.
    const std::int32_t kHuge = 0x7FFFFFFF;
    // Broken counts or lengths keep every whole record before the damage and stop the read there.
    // A zero-length record, handle formats and a registered number without a name are only passed
    // over, and reading goes on.
    const DamagedFile cases[] = {
        {"negative count", imageFile({text}, -1), {}},
        {"count larger than the records", imageFile({text, dib}, 5), {kFormatText, kFormatDib}},
        {"huge count", imageFile({text}, kHuge), {kFormatText}},
        {"negative name length",
         withTail(imageFile({text}, 2), {0xC000, -4, 3}, "abc"),
         {kFormatText}},
        {"name beyond the end",
         withTail(imageFile({text}, 2), {0xC000, kHuge, 1}, "x"),
         {kFormatText}},
        {"negative data length",
         withTail(imageFile({text}, 2), {kFormatDib, 0, -1}, "dib"),
         {kFormatText}},
        {"data beyond the end",
         withTail(imageFile({text}, 2), {kFormatDib, 0, kHuge}, "dib"),
         {kFormatText}},
        {"data one byte short",
         withTail(imageFile({text}, 2), {kFormatDib, 0, 4}, "dib"),
         {kFormatText}},
        {"record cut in its fields",
         withTail(imageFile({text}, 2), {kFormatDib, 0}),
         {kFormatText}},
        {"data length 0 is passed over",
         imageFile({text, {7, "", ""}, dib}),
         {kFormatText, kFormatDib}},
        {"handle formats are passed over",
         imageFile({{kFormatBitmap, "", "hbmp"},
                    {kFormatMetafilePict, "", "mfp"},
                    {0x0333, "", "gdi"},
                    {kFormatEnhMetafile, "", "emf"},
                    text}),
         {kFormatText}},
        {"a registered number without its name is passed over",
         imageFile({{0xC123, "", "whose?"}, dib}),
         {kFormatDib}},
        {"header cut short", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1}, {}},
        {"empty file", Bytes{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("Clip0.img", c.file);
        clipboard.otherProgramCopies({fake::textEntry("old")});
        // Reset so that each case measures only its own largest allocation.
        clipboard.largestAllocation = 0;

        restore("Clip0.img");

        EXPECT_EQ(clipboard.formats(), c.restored);
        if (clipboard.isAvailable(kFormatText)) {
            EXPECT_EQ(dataOf(kFormatText), "text");
        }
        // No allocation may exceed the file's size, so a huge claimed length never becomes a huge
        // request.
        EXPECT_LE(clipboard.largestAllocation, c.file.size());
        EXPECT_FALSE(clipboard.isOpen());
        EXPECT_EQ(program.clipStore.restoreBusy, 0);
        // The file was closed: it can be replaced at once.
        EXPECT_TRUE(std::filesystem::remove(folder.file("Clip0.img")));
    }
}

TEST_F(ImageFileTest, ABlockThatCannotBeAllocatedIsPassedOver) {
    folder.write("Clip.sav",
                 imageFile({{kFormatDib, "", std::string(64, 'b')}, {kFormatText, "", "t"}}));
    // The 64-byte DIB block exceeds the limit of 16 and is passed over, while the one-byte text
    // block still fits.
    clipboard.allocationLimit = 16;
    restore("Clip.sav");
    EXPECT_EQ(clipboard.formats(), Formats{kFormatText});
}

TEST_F(ImageFileTest, ASecondRestoreWhileOneWaitsForTheClipboardDoesNothing) {
    folder.write("Clip.sav", imageFile({{kFormatText, "", "saved"}}));
    folder.write("Clip5.img", imageFile({{kFormatText, "", "slot five"}}));
    clipboard.otherProgramCopies({fake::textEntry("held")});
    // While another program holds the clipboard, the outer restore must yield to the event loop,
    // and onYield starts the inner restore there.
    clipboard.heldByOther = true;
    int attemptsByInner = -1;
    // Runs during the outer restore's wait. The busy count is 1, the inner restore must return
    // without trying to open the clipboard, and the clipboard is then released so the outer
    // restore can finish.
    desktop.loop.onYield = [&] {
        EXPECT_EQ(program.clipStore.restoreBusy, 1);
        const int before = clipboard.openAttempts;
        restore("Clip5.img", 1);
        attemptsByInner = clipboard.openAttempts - before;
        clipboard.heldByOther = false;
    };

    restore("Clip.sav");

    // The clipboard holds the outer file's text, not slot five's, and there was exactly one yield.
    EXPECT_EQ(attemptsByInner, 0);
    EXPECT_EQ(clipboard.formats(), Formats{kFormatText});
    EXPECT_EQ(dataOf(kFormatText), "saved");
    EXPECT_EQ(desktop.loop.yields, 1u);
    // Once the first restore is over, the next one runs.
    desktop.loop.onYield = nullptr;
    restore("Clip5.img");
    EXPECT_EQ(dataOf(kFormatText), "slot five");
}

TEST_F(ImageFileTest, MarkAfterOneMarksTheFirstFourOwnFormats) {
    // Registers the program's own formats so that ownFormats has numbers to compare against.
    registerOwnFormats(program);
    const OwnFormats& own = program.clipStore.ownFormats;
    folder.write("Clip1.img", imageFile({{kFormatText, "", "t"}}));
    folder.write("Clip2.img", imageFile({{kFormatText, "", "t"}, {0xC0FE, "ScrivanoData", "ok"}}));

    restore("Clip1.img", 1);
    // With markAfter 1, the first four own formats are appended after the restored records.
    EXPECT_EQ(clipboard.formats(), (Formats{kFormatText, own[0], own[1], own[2], own[3]}));

    restore("Clip2.img", 1);
    // The file's registered record is restored under own[4]'s number, ahead of the four marks.
    EXPECT_EQ(clipboard.formats(), (Formats{kFormatText, own[4], own[0], own[1], own[2], own[3]}));

    // Any other markAfter value, here 0, 2 and -1, adds no marks.
    for (std::int16_t flag : {0, 2, -1}) {
        restore("Clip1.img", flag);
        EXPECT_EQ(clipboard.formats(), Formats{kFormatText}) << flag;
    }
}

} // namespace
} // namespace snapkin
