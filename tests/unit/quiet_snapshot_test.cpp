/*
 * Tests quiet snapshots, which read the focused edit control's text directly instead of sending
 * keys and copying through the clipboard. The QuietSnapshot fixture prepares both ways with
 * different text. The readable control holds "quiet words", while the fake editor that the key
 * method reads holds "keyed words", so the stored body shows which method ran. Touched counts
 * delivered keys, clipboard openings and clock ticks, and an unchanged Touched marks a quiet run.
 * Other tests cover turning each control's caret position into a UTF-16 index, the image and
 * description files, sounds, repeats, failures and the options check box.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "clipstore/clipboard_backup.h"
#include "clipstore/own_formats.h"
#include "fake_options_window.h"
#include "help/quick_help.h"
#include "settings/presets_file.h"
#include "settings/settings_file.h"
#include "shell/keyboard_follow_ups.h"
#include "shell/main_tick.h"
#include "shell/options_dialog.h"
#include "shell/options_layout.h"
#include "shell_fixture.h"
#include "snap/description_file.h"
#include "snap/grabit.h"
#include "snap/quiet_snapshot.h"
#include "snap/snapshot_store.h"
#include "util/bytes.h"

namespace snapkin {
namespace {

using fake::textEntry;

// One record of a clipboard image file.
struct Record {
    // A clipboard format id and its raw bytes; the format name stored between them is skipped by
    // recordsOf.
    std::uint32_t id;
    std::string data;
    friend bool operator==(const Record&, const Record&) = default;
};
std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "{" << r.id << ", " << testing::PrintToString(r.data) << "}";
}

// Reads the image layout: a leading 32-bit value that is skipped, then a record count. Each record
// follows as an id, a name preceded by its 32-bit length, and data preceded by its 32-bit length.
std::vector<Record> recordsOf(const Bytes& file) {
    ByteReader in(file);
    in.i32();
    const std::int32_t count = in.i32();
    std::vector<Record> records;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint32_t>(in.i32());
        in.text(static_cast<std::size_t>(in.i32())); // the name
        records.push_back({id, in.text(static_cast<std::size_t>(in.i32()))});
    }
    return records;
}

// Builds little-endian UTF-16, low byte first, then appends a two-byte NUL so the result matches
// the stored unicode record with its terminator. For u"a" the result is 'a', 0, 0, 0.
std::string utf16Bytes(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out + std::string("\0\0", 2);
}

// The program with quiet snapshots on and a notepad in front whose edit box another program
// can read. The key method, where it runs instead, sees the fake editor, which holds other
// words: the stored text tells the methods apart.
struct QuietSnapshot : fake::ShellFixture {
    ProgramKeyboardHandlers handlers{program};
    fake::FakeClipboard& clipboard = desktop.clipboard;
    fake::FakeTextControl* control = nullptr;
    std::uintptr_t notepad = 0;

    // The backup of the user's clipboard must succeed before quiet snapshots are switched on. Both
    // the key editor and the readable control start with the caret at 3.
    QuietSnapshot() {
        std::filesystem::create_directories(program.folders.dataFolder);
        program.presetList = defaultPresets();
        registerOwnFormats(program);
        desktop.input.attach(handlers);
        desktop.editor.systemClipboard = &clipboard;
        clipboard.otherProgramCopies({textEntry("the user's words")});
        EXPECT_TRUE(backUpClipboardIfChanged(program));
        program.settingsExtension.quietSnapshots = 1;
        notepad = desktop.windows.foreground = desktop.windows.add("letter.txt - notepad");
        desktop.editor.setText("keyed words", 3);
        desktop.editors.controls = {textControl("Edit")};
        control = &desktop.editors.controls[0];
        setText(u"quiet words", 3);
    }
    // A control in notepad's window; the cases below each change one property of it to rule the
    // quiet method out.
    fake::FakeTextControl textControl(std::string className) const {
        fake::FakeTextControl c;
        c.topLevel = notepad;
        c.className = std::move(className);
        return c;
    }
    void setText(std::u16string text, std::uint32_t start) {
        control->text = std::move(text);
        control->selectionStart = start;
    }
    std::string file(const std::string& name) const {
        const Bytes b = folder.read("Data/" + name);
        return std::string(b.begin(), b.end());
    }
    // The last 50 bytes of a description file are the fitted description, so cutting them off
    // leaves the snapped text with its marker.
    std::string body(const std::string& tmb) const {
        return file(tmb).substr(0, file(tmb).size() - 50);
    }
    // Whether the last snapshot went without a key, a clipboard opening or a busy wait.
    struct Touched {
        std::size_t keys;
        int clipboardOpens;
        std::uint32_t ticks;
    };
    // Compared before and after a snapshot with same(), these counters show whether a run sent
    // keys, opened the clipboard or waited.
    Touched touched() const {
        return {desktop.input.delivered.size(), clipboard.openAttempts, desktop.clock.ticks};
    }
    static bool same(const Touched& a, const Touched& b) {
        return a.keys == b.keys && a.clipboardOpens == b.clipboardOpens && a.ticks == b.ticks;
    }
};

TEST_F(QuietSnapshot, TheSettingAndTheFocusedControlChooseTheMethod) {
    struct Case {
        const char* what;
        std::int16_t setting;
        fake::FakeTextControl control;
        bool quiet;
    };
    const auto edit = [this](const char* cls) { return textControl(cls); };
    fake::FakeTextControl password = edit("Edit"), richText = edit("RICHEDIT50W"),
                          richPassword = edit("RichEdit20W"), dbcs = edit("Scintilla"),
                          hung = edit("Edit"), unfocused = edit("Edit"), elsewhere = edit("Edit");
    password.password = richPassword.password = true;
    richText.richTextMode = true;
    dbcs.dbcsCodePage = true;
    hung.answers = false;
    unfocused.focused = false;
    // A different top-level handle puts the control in another window.
    elsewhere.topLevel = notepad + 1;
    const Case cases[] = {
        {"an edit box", 1, edit("Edit"), true},
        {"its class in any letter case", 1, edit("eDIT"), true},
        {"the setting off", 0, edit("Edit"), false},
        {"the setting neither 0 nor 1", 2, edit("Edit"), false},
        {"a password box", 1, password, false},
        {"a rich edit box in plain-text mode", 1, edit("RichEdit20W"), true},
        {"a rich edit box in rich-text mode", 1, richText, false},
        {"a rich edit password box", 1, richPassword, false},
        {"Scintilla", 1, edit("Scintilla"), true},
        {"Scintilla in a double-byte code page", 1, dbcs, false},
        {"a class that only starts like an edit box", 1, edit("EditPlus"), false},
        {"a button", 1, edit("Button"), false},
        {"an edit box that does not answer in time", 1, hung, false},
        {"an edit box that is not the focused control", 1, unfocused, false},
        {"an edit box in another window", 1, elsewhere, false},
    };
    // The slot advances on every case, whichever method runs, because each case snaps new words. A
    // quiet run stores "(!)words N" from the control, and a key run stores "(!)words N keyed" from
    // the editor, both with the caret at 0.
    int slot = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.settingsExtension.quietSnapshots = c.setting;
        desktop.editors.controls = {c.control};
        control = &desktop.editors.controls[0];
        // A new document each time, so that no snapshot repeats the one before.
        const std::string words = "words " + std::to_string(slot + 1);
        setText(std::u16string(words.begin(), words.end()), 0);
        desktop.editor.setText(words + " keyed", 0);
        const Touched before = touched();
        grabit(program, snap_action::FunctionKey);
        ASSERT_EQ(program.snap.lastSlot, ++slot);
        const std::string stored = body(slotDescriptionName(slot));
        EXPECT_EQ(stored, c.quiet ? "(!)" + words : "(!)" + words + " keyed");
        EXPECT_EQ(same(before, touched()), c.quiet);
    }
}

TEST(MarkerIndex, SelectionPositionsAsEachControlCountsThem) {
    struct Case {
        const char* what;
        std::u16string text;
        std::uint32_t position;
        PositionCount count;
        std::optional<std::size_t> index;
    };
    // markerIndex turns a control's caret position into a UTF-16 index, or nullopt past the end.
    // LineBreakOnce counts CRLF as one position, so in "ab\r\ncd" position 3 is 'c', at index 4.
    // Utf8Bytes counts encoded bytes: in "héllo wörld", h é l l o space w ö take 1+2+1+1+1+1+1+2 =
    // 10 bytes, so position 10 is index 8. A position inside a character's bytes gives the index
    // before that character.
    const std::u16string accented = u"h\u00e9llo w\u00f6rld"; // é and ö: two UTF-8 bytes each
    const std::u16string astral = u"a\U0001F600b";            // a surrogate pair: four bytes
    const Case cases[] = {
        {"edit: the start", u"abc", 0, PositionCount::Utf16, 0},
        {"edit: the middle", u"abc", 2, PositionCount::Utf16, 2},
        {"edit: the end", u"abc", 3, PositionCount::Utf16, 3},
        {"edit: past the end", u"abc", 4, PositionCount::Utf16, std::nullopt},
        {"edit: an empty text", u"", 0, PositionCount::Utf16, 0},
        {"rich edit: a line break counts once", u"ab\r\ncd", 3, PositionCount::LineBreakOnce, 4},
        {"rich edit: before the break", u"ab\r\ncd", 2, PositionCount::LineBreakOnce, 2},
        {"rich edit: the end", u"ab\r\ncd\r\n", 6, PositionCount::LineBreakOnce, 8},
        {"rich edit: a lone carriage return", u"ab\rcd", 3, PositionCount::LineBreakOnce, 3},
        {"UTF-8: after a two-byte character", accented, 3, PositionCount::Utf8Bytes, 2},
        {"UTF-8: after two of them", accented, 10, PositionCount::Utf8Bytes, 8},
        {"UTF-8: the end", accented, 13, PositionCount::Utf8Bytes, 11},
        {"UTF-8: inside a character, before it", accented, 2, PositionCount::Utf8Bytes, 1},
        {"UTF-8: after a surrogate pair", astral, 5, PositionCount::Utf8Bytes, 3},
        {"UTF-8: a three-byte character", u"\u4e16\u754c", 3, PositionCount::Utf8Bytes, 1},
        {"UTF-8: past the end", accented, 14, PositionCount::Utf8Bytes, std::nullopt},
        {"single bytes: one a character", accented, 3, PositionCount::SingleBytes, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markerIndex(c.text, c.position, c.count), c.index) << c.what;
}

TEST_F(QuietSnapshot, TheMarkerGoesToTheCaretOrTheSelectionsStart) {
    struct Case {
        const char* what;
        std::u16string text;
        std::uint32_t start;
        PositionCount count;
        std::string stored; // the description file's body
    };
    const Case cases[] = {
        {"the start", u"Dear diary", 0, PositionCount::Utf16, "(!)Dear diary"},
        {"the middle", u"Dear diary", 4, PositionCount::Utf16, "Dear(!) diary"},
        {"the end", u"Dear diary", 10, PositionCount::Utf16, "Dear diary(!)"},
        {"a selection's start", u"Dear diary, hello", 5, PositionCount::Utf16,
         "Dear (!)diary, hello"},
        {"Scintilla's bytes", u"h\u00e9llo w\u00f6rld", 10, PositionCount::Utf8Bytes,
         "h\xe9llo w\xf6(!)rld"},
        {"a rich edit box's lines", u"one\r\ntwo", 5, PositionCount::LineBreakOnce,
         "one\r\nt(!)wo"},
    };
    int slot = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control->count = c.count;
        setText(c.text, c.start);
        // The selection runs on past the start, yet the marker still lands at its start. In the
        // Scintilla case the stored body is single-byte text, one byte for each accented letter.
        control->selectionEnd = c.start + 5; // selected on, the marker still at the start
        grabit(program, snap_action::FunctionKey);
        ASSERT_EQ(program.snap.lastSlot, ++slot);
        EXPECT_EQ(body(slotDescriptionName(slot)), c.stored);
    }
    // A position the text does not have is left to the keys.
    setText(u"short", 9);
    grabit(program, snap_action::FunctionKey);
    EXPECT_EQ(body(slotDescriptionName(++slot)), "key(!)ed words");
}

TEST_F(QuietSnapshot, TheImageHoldsWhatAnEditBoxsCopyPutsOnTheClipboard) {
    // Characters the code pages lack: the fake system's has ü and ß, its OEM page neither.
    setText(u"Gr\u00fc\u00dfe, \u4e16\u754c!\r\nline two", 4);
    grabit(program, snap_action::FunctionKey);
    const std::vector<Record> expected = {
        {kFormatUnicodeText, utf16Bytes(u"Gr\u00fc\u00df(!)e, \u4e16\u754c!\r\nline two")},
        {kFormatLocale, std::string("\x09\x04\0\0", 4)},
        {kFormatText, std::string("Gr\xfc\xdf(!)e, ?"
                                  "?!\r\nline two\0",
                                  24)},
        {kFormatOemText, std::string("Gr?"
                                     "?(!)e, ?"
                                     "?!\r\nline two\0",
                                     24)},
    };
    // Written once, into the slot: no scratch set stays behind.
    EXPECT_EQ(recordsOf(folder.read("Data/Clip0.img")), expected);
    for (const char* scratch : {"Test.img", "Test.tmb", "Test.uni", "Test.txt"})
        EXPECT_FALSE(folder.exists(std::string("Data/") + scratch)) << scratch;
    // The description file holds the system-page text without its NUL, followed by the
    // description.
    EXPECT_EQ(file("Clip0.tmb"),
              "Gr\xfc\xdf(!)e, ?"
              "?!\r\nline two" +
                  snapDescription("14:05:00", "letter.txt - notepad", snap_action::FunctionKey));
    // The row and its text file, as the key method leaves them.
    EXPECT_EQ(desktop.rows.captions[0].substr(0, 28), "14:05 - letter.txt - notepad");
    ASSERT_TRUE(slotText(program, 0));
    EXPECT_EQ(slotText(program, 0)->rule, ExtractRule::Marked);
}

TEST_F(QuietSnapshot, ASoundOnlyForAKeyAndNoWaitNoKeysNoClipboard) {
    program.folders.appFolder = folder.path();
    desktop.shell.window.load();
    desktop.windows.setMainWindow(fake::FakeMainWindow::kHandle);
    struct Case {
        const char* what;
        std::int16_t action;
        std::vector<std::string> sounds;
        std::string described; // the source as the description shows it
    };
    const Case cases[] = {
        {"the function key", snap_action::FunctionKey, {"Snapkinsnap.wav"}, "letter.txt - notepad"},
        {"the function key with Ctrl or Alt",
         snap_action::FunctionKeyAltered,
         {"Snapkinsnap.wav"},
         "letter.txt - notepad"},
        {"an auto-snap", snap_action::AutoSnapDue, {}, " notepad"},
    };
    int slot = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(u"text for " + std::u16string(c.what, c.what + std::strlen(c.what)), 2);
        desktop.sound.played.clear();
        program.shell.iconState = 1;
        program.shell.snapAction = c.action;
        const Touched before = touched();
        // mainTick takes the snapshot for the queued snapAction. Both function-key actions play
        // the snap sound and name the window caption, while an auto-snap plays nothing and is
        // described as " notepad". No action may send keys, open the clipboard or wait, and the
        // key guard ends at 0.
        mainTick(program);
        EXPECT_TRUE(same(before, touched()));
        EXPECT_EQ(desktop.sound.names(), c.sounds);
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
        ASSERT_EQ(program.snap.lastSlot, ++slot);
        EXPECT_EQ(
            file(slotDescriptionName(slot)).substr(file(slotDescriptionName(slot)).size() - 50),
            fitDescription("14:05 - " + c.described));
    }
}

TEST_F(QuietSnapshot, ARepeatOrAnEmptyDocumentStoresNothing) {
    grabit(program, snap_action::FunctionKey);
    ASSERT_EQ(program.snap.lastSlot, 0);
    grabit(program, snap_action::FunctionKey);
    // A snapshot equal to the last one stored is dropped. Moving the caret to 4 changes the marked
    // text, so slot 1 is used.
    EXPECT_EQ(program.snap.lastSlot, 0) << "the same document again";
    control->selectionStart = 4;
    grabit(program, snap_action::FunctionKey);
    EXPECT_EQ(program.snap.lastSlot, 1) << "the caret moved";

    // An empty document copies as the marker alone, which no method stores; no keys either.
    setText(u"", 0);
    const Touched before = touched();
    grabit(program, snap_action::FunctionKey);
    EXPECT_EQ(program.snap.lastSlot, 1);
    EXPECT_TRUE(same(before, touched()));
}

TEST_F(QuietSnapshot, AScratchFileThatCannotBeWrittenStoresNothingAndSendsNoKeys) {
    // A folder named Test.img makes the scratch image unwritable. The snapshot then fails
    // outright, with no slot used and no fallback to keys.
    std::filesystem::create_directories(program.folders.dataFolder + "Test.img");
    const Touched before = touched();
    grabit(program, snap_action::FunctionKey);
    EXPECT_EQ(program.snap.lastSlot, -1);
    EXPECT_TRUE(same(before, touched()));
}

// A window whose modal prompt has the focus: its editor is not the focused control, and the
// snapshot names the window and looks among its controls.
TEST_F(QuietSnapshot, AGivenWindowIsReadThroughItsEditorChild) {
    control->focused = false;
    desktop.windows.foreground = desktop.windows.add("Notepad"); // the save prompt
    const std::string description = fitDescription("14:05 - letter.txt - notepad");
    // With window 0 the search looks at the prompt in front, which holds no editor.
    EXPECT_EQ(
        quietSnapshot(program, 0, EditorSearch::FocusedOrChild, description, description, false),
        QuietOutcome::NotRead)
        << "the prompt holds no editor";
    EXPECT_EQ(
        quietSnapshot(program, notepad, EditorSearch::FocusedOnly, description, description, false),
        QuietOutcome::NotRead)
        << "its editor is not focused";
    // FocusedOrChild finds notepad's unfocused edit child and stores its text with the marker at
    // caret 3.
    EXPECT_EQ(quietSnapshot(program, notepad, EditorSearch::FocusedOrChild, description,
                            description, false),
              QuietOutcome::Stored);
    EXPECT_EQ(body(slotDescriptionName(0)), "qui(!)et words");
}

TEST_F(QuietSnapshot, TheOptionsBoxShowsAndSavesTheSettingAtOnce) {
    const Bytes record{4, 0, 12, 0, 1, 0, 1, 0, 2, 0};
    folder.write("Snapkin.ini", record);
    loadSettings(program);
    fake::FakeOptionsWindow window;
    OptionsDialog dialog{program, window};
    dialog.load();
    // A 10-byte settings file holds no quiet flag, so the box starts unchecked.
    EXPECT_FALSE(window.checked.at(OptionCheck::Quiet)) << "a 10-byte file is off";

    // Each click writes the file at once. The first click appends six bytes with byte 10 set to 1,
    // and the second clears that byte only.
    dialog.checkMouseUp(OptionCheck::Quiet);
    EXPECT_TRUE(window.checked.at(OptionCheck::Quiet));
    Bytes on = record;
    on.insert(on.end(), {1, 0, 1, 0, 1, 0});
    EXPECT_EQ(folder.read("Snapkin.ini"), on);
    EXPECT_TRUE(quietSnapshotsOn(program.settingsExtension));

    dialog.checkMouseUp(OptionCheck::Quiet);
    EXPECT_FALSE(window.checked.at(OptionCheck::Quiet));
    on[10] = 0;
    EXPECT_EQ(folder.read("Snapkin.ini"), on);
}

TEST(QuietSnapshotOption, ItsRowAndItsQuickHelp) {
    const CheckRow* row = nullptr;
    for (const CheckRow& r : checkRows())
        if (r.check == OptionCheck::Quiet) row = &r;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "QuietCheck");
    EXPECT_EQ(row->caption, "Quiet snapshots");
    // The row's column and row give its placement in twips: 60 from the left and 6930 from the
    // top.
    const TwipsRect place = checkBoxTwips(row->column, row->row);
    EXPECT_EQ(place.left, 60);
    EXPECT_EQ(place.top, 6930);
    const auto none = [](int) { return std::string(); };
    // The lookup matches the lower-case name "quietcheck", and the body must mention Scintilla.
    const auto help = optionsWindowHelp("quietcheck", none);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->title, "Quiet snapshots");
    EXPECT_NE(help->body.find("Scintilla"), std::string::npos);
}

} // namespace
} // namespace snapkin
