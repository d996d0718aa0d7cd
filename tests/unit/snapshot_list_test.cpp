/*
 * Tests the snapshot list: hovering a row selects it and fills the preview pane from that slot's
 * description file, and the copy button puts the slot's saved clipboard back. List builds a
 * program on a fake desktop with a Data folder and a given last slot, writes description files and
 * simulates mouse moves through clipFrameMouseMove. expectSelected checks the selection state, the
 * copy button and the look of all 30 rows. Copy extends List by saving a four-format clipboard
 * into Clip1.img before each test, so copyButtonMouseUp can be checked byte for byte against what
 * was saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bytes_of.h"
#include "clipstore/clipboard_image_file.h"
#include "clipstore/clipboard_session.h"
#include "clipstore/own_formats.h"
#include "picture/picture_codecs.h"
#include "picture_fixtures.h"
#include "program_on_fake_desktop.h"
#include "snap/snapshot_store.h"
#include "viewer/snapshot_list.h"

namespace snapkin {
namespace {

// The 50-byte description that ends each description file; the preview shows only the bytes before
// it, so a file of 50 bytes or fewer has no text to show.
const std::string kDescription(50, '.');
// The label expected for an empty, too short, absent or unopenable description file.
const std::string kMissing = "The clip description file is missing or corrupt";

// A program with slots 0 to lastSlot on disk, each holding a description file.
struct List : fake::ProgramOnFakeDesktop {
    fake::FakePreviewPane& pane = desktop.preview;
    fake::FakeRows& rows = desktop.rows;

    // The Data folder must exist before describe writes into it; rows above lastSlot behave as
    // empty, and -1 means no snapshots at all.
    explicit List(int lastSlot) {
        std::filesystem::create_directory(folder.file("Data"));
        program.snap.lastSlot = static_cast<std::int16_t>(lastSlot);
    }
    // Appends kDescription so that the text shown on hover is exactly body.
    void describe(int slot, const std::string& body) const {
        folder.write("Data/" + slotDescriptionName(slot), bytesOf(body + kDescription));
    }
    // Writes the bytes as given, for files whose description is short, absent or preceded by a
    // picture.
    void describeRaw(int slot, const Bytes& bytes) const {
        folder.write("Data/" + slotDescriptionName(slot), bytes);
    }
    void hover(int row) { clipFrameMouseMove(program, row); }
    // Besides the chosen row, every one of the 30 rows is checked: only the selected row has
    // highlight colours, the others are white with black text, and all share the same width.
    void expectSelected(int row) const {
        EXPECT_EQ(program.viewer.selectedRow, row);
        EXPECT_EQ(program.viewer.selectionMade, 1);
        EXPECT_TRUE(rows.copyButtonVisible);
        EXPECT_EQ(rows.copyButtonRow, row);
        EXPECT_EQ(rows.copyButtonLeft, 3185);
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows.widths[static_cast<std::size_t>(i)], 4637);
            EXPECT_EQ(rows.backColours[static_cast<std::size_t>(i)],
                      i == row ? kHighlight : kWhite);
            EXPECT_EQ(rows.textColours[static_cast<std::size_t>(i)],
                      i == row ? kHighlightText : kBlack);
        }
    }
};

// One hover scenario: the complete contents of slot 2's description file and the label it should
// produce.
struct TextCase {
    const char* name;
    std::string file; // the whole description file
    std::string shown;
};

TEST(SnapshotListHover, ShowsTheTextBeforeTheDescription) {
    // The text is whatever precedes the last 50 bytes: "x" plus the description is 51 bytes and
    // shows "x", while exactly 50 bytes or an empty file give kMissing. Byte 0xE9 is read as a
    // single-byte code page character, not as UTF-8.
    const TextCase cases[] = {
        {"a text extract", "Hello (!)world" + kDescription, "Hello (!)world"},
        {"line breaks stay", "one\r\ntwo" + kDescription, "one\r\ntwo"},
        {"51 bytes show one character", "x" + kDescription, "x"},
        {"50 bytes are too short", kDescription, kMissing},
        {"an empty file", "", kMissing},
        {"single-byte text in the system code page", "caf\xe9" + kDescription, "caf\u00e9"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        List list(3);
        list.describeRaw(2, bytesOf(c.file));
        list.hover(2);
        EXPECT_EQ(list.pane.label, c.shown);
        EXPECT_FALSE(list.pane.pictureBoxVisible);
        list.expectSelected(2);
    }
}

// Slot 1 lies within lastSlot 3 but has no file, so hovering creates Clip1.tmb empty, reports it
// and still selects the row.
TEST(SnapshotListHover, AMissingDescriptionIsCreatedEmptyAndReported) {
    List list(3);
    list.hover(1);
    EXPECT_EQ(list.pane.label, kMissing);
    EXPECT_TRUE(list.folder.exists("Data/Clip1.tmb"));
    EXPECT_TRUE(list.folder.read("Data/Clip1.tmb").empty());
    list.expectSelected(1);
}

TEST(SnapshotListHover, AnUnreadableDescriptionIsReportedOnce) {
    List list(3);
    // A folder in the file's place can be found but not opened as a file.
    std::filesystem::create_directory(list.folder.file("Data/Clip1.tmb"));
    list.hover(1);
    EXPECT_EQ(list.pane.label, kMissing);
    list.expectSelected(1);
    // A second move over the same row sets the label no second time, so the failure is reported
    // once.
    list.hover(1);
    EXPECT_EQ(list.pane.labelSets, 1);
}

// selectedRow already reads 0 before any hover, yet nothing has been selected, so the first hover
// on row 0 must still read its file and select it.
TEST(SnapshotListHover, BeforeAnySelectionRowZeroIsSelectedOnTheFirstHover) {
    List list(0);
    list.describe(0, "first");
    ASSERT_EQ(list.program.viewer.selectedRow, 0);
    list.hover(0);
    EXPECT_EQ(list.pane.label, "first");
    list.expectSelected(0);
}

// Three moves over the same row set the label once: the file is read only when the row changes.
TEST(SnapshotListHover, MovesOnTheSelectedRowReadNothingAgain) {
    List list(1);
    list.describe(1, "text");
    list.hover(1);
    list.hover(1);
    list.hover(1);
    EXPECT_EQ(list.pane.labelSets, 1);
}

// Row 5 is above lastSlot 1 and so counts as empty: the preview and selectedRow are cleared, but
// selectionMade stays 1 and the widths keep their selected value.
TEST(SnapshotListHover, AnEmptyRowClearsThePreviewAndTheSelection) {
    List list(1);
    list.describe(1, "text");
    list.hover(1);
    list.hover(5);
    EXPECT_EQ(list.pane.label, "");
    EXPECT_FALSE(list.pane.pictureBoxVisible);
    EXPECT_EQ(list.program.viewer.selectedRow, -1);
    EXPECT_EQ(list.program.viewer.selectionMade, 1);
    EXPECT_FALSE(list.rows.copyButtonVisible);
    EXPECT_EQ(list.rows.backColours[1], kWhite);
    EXPECT_EQ(list.rows.widths[1], 4637); // widths stay

    list.hover(1); // back onto the filled row: the preview is read again
    EXPECT_EQ(list.pane.label, "text");
    list.expectSelected(1);
}

// With lastSlot -1 no hover selects anything, so selectionMade stays 0 and the widths keep their
// initial value, which differs from the width after a selection.
TEST(SnapshotListHover, WithNoSnapshotsEveryRowIsEmpty) {
    List list(-1);
    for (int row : {0, 12, 29}) {
        list.hover(row);
        EXPECT_EQ(list.pane.label, "");
        EXPECT_FALSE(list.rows.copyButtonVisible);
        EXPECT_EQ(list.program.viewer.selectedRow, -1);
    }
    EXPECT_EQ(list.program.viewer.selectionMade, 0);
    EXPECT_EQ(list.rows.widths[0], 4632);
}

TEST(SnapshotListHover, AfterARotationTheSameRowIsSelectedAgain) {
    List list(2);
    list.describe(2, "old");
    list.hover(2);
    // Rotation replaces the files behind every row, so hovering the same row index afterwards must
    // read its file again and show "new" instead of the earlier "old".
    rotateSnapshots(list.program);
    list.describe(2, "new");
    list.hover(2);
    EXPECT_EQ(list.pane.label, "new");
    list.expectSelected(2);
}

TEST(SnapshotListHover, APictureThumbnailIsFittedIntoThePane) {
    List list(1);
    list.describe(0, "the text before");
    list.hover(0);
    // A JPEG followed by the 50-byte description makes the row show a picture; the text of the
    // previous row stays as the label under it.
    Bytes thumbnail = encodeJpeg(fake::solidPicture(400, 100, 200, 10, 10), 75);
    thumbnail.insert(thumbnail.end(), kDescription.begin(), kDescription.end());
    list.describeRaw(1, thumbnail);
    list.hover(1);
    EXPECT_TRUE(list.pane.pictureBoxVisible);
    EXPECT_EQ(list.pane.label, "the text before"); // under the picture
    const ImageControl& shown = list.pane.shown;
    ASSERT_TRUE(shown.picture);
    EXPECT_EQ(shown.picture->width, 400);
    EXPECT_TRUE(shown.visible);
    EXPECT_NEAR(shown.width, 3618, 0.01); // the pane's inner width
    // The picture is centred vertically: its top is half of what its height leaves of 3654.
    EXPECT_NEAR(shown.top, (3654 - shown.height) / 2, 0.01);
    list.expectSelected(1);

    // Moving back to a text row must hide the picture box again.
    list.hover(0); // a text row hides the picture again
    EXPECT_FALSE(list.pane.pictureBoxVisible);
}

// Copy to Clipboard: a slot saved from a clipboard of four formats comes back byte-exact.
struct Copy : List {
    ClipboardFormat privateFormat = 0;
    Copy() : List(2) {
        registerOwnFormats(program);
        privateFormat = desktop.clipboard.registerName("Some Private Format");
        const ClipboardFormat html = desktop.clipboard.registerName("HTML Format");
        // Text ending in CRLF and a NUL, HTML, a 24-bit DIB and four raw bytes under the private
        // format.
        desktop.clipboard.otherProgramCopies({
            {kFormatText, bytesOf(std::string("text\r\n") + '\0')},
            {html, bytesOf("<b>bold</b>")},
            {kFormatDib, fake::makeDib(3, 2, 24)},
            {privateFormat, Bytes{0, 1, 2, 255}},
        });
        // Records the formats and their bytes as the clipboard holds them, for the byte-exact
        // comparison after the copy.
        saved = desktop.clipboard.formats();
        for (ClipboardFormat id : saved)
            savedData.push_back(desktop.clipboard.find(id)->data);
        // The session stays open around saveClipboardToFile and is closed before the next copy can
        // take the clipboard.
        ClipboardSession session = openClipboard(program.platform);
        saveClipboardToFile(program, session, folder.file("Data/Clip1.img"));
        session.close();
        desktop.clipboard.otherProgramCopies({{kFormatText, bytesOf("other")}});
        // The description file makes slot 1 a filled row; clearing the journal leaves only the
        // effects of each test's own actions.
        describe(1, "text");
        desktop.shell.journal.clear();
    }
    std::vector<ClipboardFormat> saved;
    std::vector<Bytes> savedData;
};

// Hovering row 1 selects the slot whose image holds the saved clipboard; the journal and update
// list are then cleared so that only the copy's own effects remain.
TEST(SnapshotListCopy, PutsTheWholeSlotBackMarkedAndGoesToTheTray) {
    Copy c;
    c.hover(1);
    c.desktop.shell.journal.clear();
    c.desktop.clipboard.updates.clear();
    copyButtonMouseUp(c.program);
    // Every saved format and the program's marks arrive as one clipboard update.
    ASSERT_EQ(c.desktop.clipboard.updates.size(), 1u) << "one change, marks included";
    EXPECT_TRUE(c.desktop.clipboard.updates[0].flagged.empty())
        << "the user's own request: it goes into clipboard histories like any copy";
    for (std::size_t i = 0; i < c.saved.size(); ++i) {
        const auto* entry = c.desktop.clipboard.find(c.saved[i]);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->data, c.savedData[i]);
    }
    // Own formats 0 to 3 are written with the restore, but format 4 is not.
    for (int own = 0; own < 4; ++own)
        EXPECT_TRUE(c.desktop.clipboard.find(c.program.clipStore.ownFormats[own]));
    EXPECT_FALSE(c.desktop.clipboard.find(c.program.clipStore.ownFormats[4]));
    const fake::Journal expected{"window.holdfocus", "Timer1 off", "Timer1 on", "window.minimize"};
    std::vector<std::string> seen;
    // rfind with position 0 tests for a prefix: only window and Timer1 entries are kept, and their
    // first four must come in this order.
    for (const std::string& e : c.desktop.shell.journal)
        if (e.rfind("window.", 0) == 0 || e.rfind("Timer1", 0) == 0) seen.push_back(e);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4), expected);
    EXPECT_TRUE(c.desktop.shell.window.minimized);
}

TEST(SnapshotListCopy, DoesNothingWithoutASelectedSlotImage) {
    Copy c;
    // Slot 2 is described but has no Clip2.img, so the copy logs only holdfocus and the clipboard
    // still holds "other".
    c.hover(2); // a filled row whose image file is missing
    c.desktop.shell.journal.clear();
    copyButtonMouseUp(c.program);
    EXPECT_EQ(c.desktop.shell.journal, fake::Journal{"window.holdfocus"});
    EXPECT_EQ(c.desktop.clipboard.find(kFormatText)->data, bytesOf("other"));

    // After a rotation the copy again logs only holdfocus.
    rotateSnapshots(c.program);
    c.desktop.shell.journal.clear();
    copyButtonMouseUp(c.program);
    EXPECT_EQ(c.desktop.shell.journal, fake::Journal{"window.holdfocus"});
}

} // namespace
} // namespace snapkin
