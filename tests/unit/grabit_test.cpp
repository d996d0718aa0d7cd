#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "clipstore/clipboard_backup.h"
#include "clipstore/own_formats.h"
#include "picture_fixtures.h"
#include "settings/presets_file.h"
#include "shell/keyboard_follow_ups.h"
#include "shell/main_tick.h"
#include "shell_fixture.h"
#include "snap/capture.h"
#include "snap/description_file.h"
#include "snap/grabit.h"
#include "snap/slot_text_file.h"
#include "snap/snapshot_encryption.h"
#include "snap/snapshot_store.h"
#include "snap/unfinished_snapshot.h"
#include "util/binary_file.h"
#include "util/file_sealing.h"
#include "util/whole_file.h"
#include "watch/send_keys_parser.h"

namespace snapkin {
namespace {

using fake::blockEntry;
using fake::textEntry;

// The keys of one send and the guard state they met.
struct Send {
    std::int16_t guard;
    std::string keys;
    friend bool operator==(const Send&, const Send&) = default;
};
std::ostream& operator<<(std::ostream& os, const Send& s) {
    return os << "{" << s.guard << ", " << s.keys << "}";
}

// Renders key events back into send-keys text for readable comparisons.
std::string keysOf(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const KeyEvent& e : events)
        out += (e.down ? "+" : "-") + std::to_string(e.keyCode) + " ";
    return out;
}
std::string keysOf(std::string_view sendKeysText) {
    return keysOf(*parseSendKeys(sendKeysText));
}

// A program at rest with the fake editor in front, hooks attached, the default presets, and
// the user's clipboard (text, HTML, a private format) backed up and marked.
struct Grabit : fake::ShellFixture {
    ProgramKeyboardHandlers handlers{program};
    fake::FakeEditor& editor = desktop.editor;
    fake::FakeClipboard& clipboard = desktop.clipboard;
    std::vector<Send> sends;
    std::vector<std::int16_t> guardAtYields;
    std::vector<fake::FakeClipboard::Entry> usersClipboard;

    Grabit() {
        std::filesystem::create_directories(program.folders.dataFolder);
        program.presetList = defaultPresets();
        registerOwnFormats(program);
        desktop.input.attach(handlers);
        editor.systemClipboard = &clipboard;
        desktop.input.onSend = [this](const std::vector<KeyEvent>& events) {
            sends.push_back({program.keyboard.keyGuardState(), keysOf(events)});
        };
        desktop.loop.onYield = [this] {
            guardAtYields.push_back(program.keyboard.keyGuardState());
        };
        usersClipboard = {textEntry("the user's words"),
                          blockEntry(clipboard.registerName("HTML Format"), "<b>words</b>"),
                          blockEntry(clipboard.registerName("Private Thing"), "\x01\x02")};
        clipboard.otherProgramCopies(usersClipboard);
        EXPECT_TRUE(backUpClipboardIfChanged(program));
        focus("letter.txt - notepad", "some text", 4);
    }
    // Notepad's edit box gives its whole text, so its snapshots watch each step in the editor;
    // the other editors here answer the selection messages only, and get the recipe's keys.
    void focus(const std::string& caption, const std::string& text, std::size_t caret) {
        desktop.windows.foreground = desktop.windows.add(caption);
        desktop.selection.givesText = caption.find("notepad") != std::string::npos;
        editor.setText(text, caret);
    }
    static std::vector<Send> expected(std::initializer_list<std::pair<int, const char*>> steps) {
        std::vector<Send> out;
        for (auto [guard, keys] : steps)
            out.push_back({static_cast<std::int16_t>(guard), keysOf(keys)});
        return out;
    }
    std::string data(const std::string& name) const { return program.folders.dataFolder + name; }
    std::string fileText(const std::string& name) const {
        Bytes b = folder.read("Data/" + name);
        return std::string(b.begin(), b.end());
    }
    // The user's formats, compared by the bytes each holds (the mark is the program's own).
    bool usersClipboardIsBack() const {
        for (const auto& e : usersClipboard) {
            const auto* now = clipboard.find(e.id);
            if (!now || now->data.size() < e.data.size() ||
                !std::equal(e.data.begin(), e.data.end(), now->data.begin()))
                return false;
        }
        return true;
    }
    // Each case of a table starts with an empty store and nothing sent, passed or played yet.
    void startCase() {
        sends.clear();
        guardAtYields.clear();
        desktop.sound.played.clear();
        program.snap.lastSlot = -1;
    }
};

TEST_F(Grabit, EachOutcomeSendsItsKeysUnderItsGuardStates) {
    struct Case {
        const char* what;
        const char* caption;
        std::string text;
        std::size_t caret;
        bool pasteWorks, copyWorks; // whether the editor takes the paste, and copies
        std::vector<Send> sends;
        // The guard state at each event-loop pass; none listed: any number, all locked.
        std::vector<std::int16_t> yields;
        bool stored;
        std::vector<std::string> sounds;
        bool editBox = true;          // a standard edit box, whose caret the capture can see
        bool watchedRichEdit = false; // a rich edit box that gives its whole text
    };
    const Case cases[] = {
        {
            .what = "notepad's edit box, each step seen done: its marker selected and deleted",
            .caption = "letter.txt - notepad",
            .text = "some text",
            .caret = 4,
            .pasteWorks = true,
            .copyWorks = true,
            .sends = expected({{2, "^v"}, {12, "^c"}, {5, "{BS}"}}),
            .yields = {},
            .stored = true,
            .sounds = {"Snapkinsnap.wav"},
        },
        {
            .what = "a rich edit box whose text can be read: its paste undone",
            .caption = "letter - wine wordpad",
            .text = "line one\r\nline two",
            .caret = 12,
            .pasteWorks = true,
            .copyWorks = true,
            .sends = expected({{2, "^v"}, {12, "^c"}, {6, "^z"}}),
            .yields = {},
            .stored = true,
            .sounds = {"Snapkinsnap.wav"},
            .watchedRichEdit = true,
        },
        {
            .what = "inside",
            .caption = "letter - wine wordpad",
            .text = "line one\r\nline two",
            .caret = 12,
            .pasteWorks = true,
            .copyWorks = true,
            .sends = expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}, {6, "^z"}}),
            .yields = {99},
            .stored = true,
            .sounds = {"Snapkinsnap.wav"},
        },
        {
            .what = "alone: an empty document",
            .caption = "field - wine wordpad",
            .text = "",
            .caret = 0,
            .pasteWorks = true,
            .copyWorks = true,
            .sends = expected(
                {{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}, {4, "{END}{RIGHT}"}, {5, "{BS 3}"}}),
            .yields = {99, 99},
            .stored = false,
            .sounds = {"Snapkinsnap.wav", "Snapkinoff.wav"},
            .editBox = false,
        },
        {
            .what = "alone in an edit box: the caret goes straight behind the marker",
            .caption = "letter - wine wordpad",
            .text = "",
            .caret = 0,
            .pasteWorks = true,
            .copyWorks = true,
            .sends = expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}, {5, "{BS 3}"}}),
            .yields = {99, 99},
            .stored = false,
            .sounds = {"Snapkinsnap.wav", "Snapkinoff.wav"},
        },
        {
            .what = "alone in notepad: an empty document, the marker deleted as it is seen",
            .caption = "new.txt - notepad",
            .text = "",
            .caret = 0,
            .pasteWorks = true,
            .copyWorks = true,
            .sends = expected({{2, "^v"}, {12, "^c"}, {5, "{BS}"}}),
            .yields = {},
            .stored = false,
            .sounds = {"Snapkinsnap.wav", "Snapkinoff.wav"},
        },
        {
            .what = "none: the paste did nothing",
            .caption = "letter - wine wordpad",
            .text = "some text",
            .caret = 4,
            .pasteWorks = false,
            .copyWorks = true,
            .sends = expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}}),
            .yields = {99},
            .stored = true,
            .sounds = {"Snapkinsnap.wav"},
        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        focus(c.caption, c.text, c.caret);
        desktop.selection.editBox = c.editBox;
        if (c.watchedRichEdit) desktop.selection.givesText = true;
        desktop.selection.editBoxClass = !c.watchedRichEdit;
        editor.pasteWorks = c.pasteWorks;
        editor.copyWorks = c.copyWorks;
        grabit(program, 2);
        EXPECT_EQ(sends, c.sends);
        if (c.yields.empty())
            EXPECT_TRUE(std::all_of(guardAtYields.begin(), guardAtYields.end(), [](std::int16_t g) {
                return g == key_guard_state::Locked;
            })) << "the editor watched with the keyboard locked";
        else
            EXPECT_EQ(guardAtYields, c.yields);
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
        EXPECT_EQ(editor.text, c.text) << "the document as it was";
        // Also where the copy left all selected and no undo followed.
        EXPECT_EQ(editor.caret, c.caret) << "the caret where it was";
        EXPECT_EQ(editor.anchor, c.caret) << "nothing selected";
        EXPECT_EQ(program.snap.lastSlot, c.stored ? 0 : -1);
        EXPECT_EQ(desktop.sound.names(), c.sounds);
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_TRUE(clipboard.misuse.empty());
        EXPECT_FALSE(clipboard.isOpen());
    }
}

TEST_F(Grabit, NothingNewCopiedSendsNoMoreKeysAndStoresNothing) {
    focus("letter - wine wordpad", "some text", 4);
    editor.pasteWorks = editor.copyWorks = false;
    // The editor empties the clipboard while it handles the copy keys.
    desktop.input.onSend = [this](const std::vector<KeyEvent>&) {
        if (program.keyboard.keyGuardState() == 3) clipboard.otherProgramCopies({});
    };
    grabit(program, 2);
    EXPECT_EQ(program.snap.lastSlot, -1);
    EXPECT_EQ(program.keyboard.keyGuardState(), 0);
    EXPECT_TRUE(usersClipboardIsBack());
    EXPECT_EQ(desktop.input.delivered.size(), 4u + 4 + 8) << "the copy keys only";
}

TEST_F(Grabit, TheSnapshotHoldsTheWholeCopyAndTheExtractUnderItsDescription) {
    editor.copyExtras = {blockEntry(clipboard.registerName("Rich Text Format"), "{\\rtf1}")};
    focus("letter - wine wordpad", "some text", 4);
    grabit(program, 2);
    const std::string description = "14:05 - letter - wine wordpad                     ";
    ASSERT_EQ(description.size(), 50u);
    EXPECT_EQ(fileText("Clip0.tmb"), "some(!) text" + description);
    EXPECT_EQ(fileText("Test.tmb"), fileText("Clip0.tmb"));
    EXPECT_EQ(fileText("Clip0.img"), fileText("Test.img"));
    EXPECT_NE(fileText("Clip0.img").find(std::string("some(!) text\0", 13)), std::string::npos);
    EXPECT_NE(fileText("Clip0.img").find("{\\rtf1}"), std::string::npos);
    EXPECT_EQ(desktop.rows.captions[0], description);

    // The same text again is a duplicate: the document and the store stay as they were.
    grabit(program, 2);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(editor.text, "some text");
}

TEST_F(Grabit, TypingDuringTheSnapshotIsHeldBackThenTypedWhereTheCaretWas) {
    focus("letter - wine wordpad", "some text", 4);
    desktop.input.scriptUser(1, *parseSendKeys("+h"));     // inside the arrows
    desktop.input.scriptUser(4, *parseSendKeys("i"));      // before the paste
    desktop.input.scriptUser(12, *parseSendKeys(" 4"));    // between Ctrl+A and Ctrl+C
    desktop.input.scriptUser(16, *parseSendKeys("x{BS}")); // before the undo
    grabit(program, 2);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(editor.text, "someHi 4x text");
    EXPECT_EQ(program.keyboard.replayKeys(), "");
    EXPECT_EQ(sends.back(), (Send{key_guard_state::Replay, keysOf("Hi 4x")}));
    EXPECT_EQ(fileText("Clip0.tmb").substr(0, 12), "some(!) text");
}

// Sealing a large copy is slow on some systems: the keyboard is free before any file of the
// snapshot is sealed, and the slot still reads back as the editor copied it.
TEST_F(Grabit, WithEncryptionOnTheSnapshotIsSealedOnlyOnceTheKeyboardIsFree) {
    ASSERT_TRUE(setSnapshotEncryption(program, true));
    std::vector<std::int16_t> guardAtSeals;
    desktop.crypto.onSeal = [&] { guardAtSeals.push_back(program.keyboard.keyGuardState()); };
    for (const char* caption : {"letter.txt - notepad", "letter - wine wordpad"}) {
        SCOPED_TRACE(caption);
        startCase();
        guardAtSeals.clear();
        focus(caption, "some text", 4);
        grabit(program, 2);
        ASSERT_EQ(program.snap.lastSlot, 0);
        EXPECT_FALSE(guardAtSeals.empty());
        EXPECT_TRUE(std::all_of(guardAtSeals.begin(), guardAtSeals.end(),
                                [](std::int16_t g) { return g == key_guard_state::Idle; }));
        const Bytes image = folder.read("Data/Clip0.img");
        EXPECT_TRUE(looksSealed(image));
        const auto plain = [&](const char* name) {
            const std::optional<Bytes> b = readWholeFile(data(name));
            return b ? std::string(b->begin(), b->end()) : std::string();
        };
        EXPECT_NE(plain("Clip0.img").find(std::string("some(!) text\0", 13)), std::string::npos);
        EXPECT_EQ(plain("Clip0.tmb").substr(0, 12), "some(!) text");
        EXPECT_EQ(editor.text, "some text");
    }
    setFileSealing({});
}

// The user's keys and the program's interleave: a letter pressed while the program holds its
// Ctrl down is the user's letter, held back and typed later, never a second paste, select-all
// or undo.
TEST_F(Grabit, KeysTypedWhileTheProgramHoldsCtrlAreTheUsersLetters) {
    focus("letter - wine wordpad", "some text", 4);
    desktop.input.scriptUser(5, *parseSendKeys("v"));  // between Ctrl and V of the paste
    desktop.input.scriptUser(9, *parseSendKeys("a"));  // between Ctrl and A of the select-all
    desktop.input.scriptUser(17, *parseSendKeys("z")); // between Ctrl and Z of the undo
    grabit(program, 2);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(fileText("Clip0.tmb").substr(0, 12), "some(!) text");
    EXPECT_EQ(editor.text, "somevaz text");
    EXPECT_EQ(sends.back(), (Send{key_guard_state::Replay, keysOf("vaz")}));
}

// A key the user types during a step is never taken for the step's own, even where it is the
// same key: it would land between the marker's paste and its undo, and the undo keys would
// then take the wrong characters, or a letter would replace the select-all's whole text.
TEST_F(Grabit, TheUsersKeysNeverPassAsTheStepsOwnKeys) {
    struct Case {
        const char* what;
        std::size_t beforeProgramEvent; // of notepad's keys, counted from 0
        const char* keys;
        const char* text; // the document afterwards
    };
    const Case cases[] = {
        {"Ctrl+V before the paste", 0, "^v", "some text"},
        {"V between Ctrl and V of the paste", 1, "v", "somev text"},
        {"a letter after the paste, before the copy", 4, "a", "somea text"},
        {"C between Ctrl and C of the copy", 5, "c", "somec text"},
        {"a letter before the marker's Backspace", 8, "a", "somea text"},
        {"Left before the marker's Backspace", 8, "{LEFT}", "some text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.snap.lastSlot = -1;
        focus("letter.txt - notepad", "some text", 4);
        desktop.input.scriptUser(c.beforeProgramEvent, *parseSendKeys(c.keys));
        grabit(program, 2);
        EXPECT_EQ(fileText("Clip0.tmb").substr(0, 12), "some(!) text");
        EXPECT_EQ(editor.text, c.text);
        EXPECT_EQ(editor.caret, std::string(c.text).find(' ')) << "after the typed letter";
        EXPECT_EQ(program.keyboard.replayKeys(), "");
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
    }
}

// The keys held back are typed while the user goes on typing: the new keys wait until the
// held-back ones are in, then follow them.
TEST_F(Grabit, KeysTypedWhileTheHeldBackKeysAreTypedFollowThem) {
    focus("letter - wine wordpad", "some text", 4);
    desktop.input.scriptUser(12, *parseSendKeys("xy")); // between Ctrl+A and Ctrl+C
    desktop.input.scriptUser(21, *parseSendKeys("z"));  // after the held-back x went in
    grabit(program, 2);
    EXPECT_EQ(editor.text, "somexyz text");
    ASSERT_GE(sends.size(), 2u);
    EXPECT_EQ(std::vector<Send>(sends.end() - 2, sends.end()),
              (std::vector<Send>{{key_guard_state::Replay, keysOf("xy")},
                                 {key_guard_state::Replay, keysOf("z")}}));
    EXPECT_EQ(program.keyboard.replayKeys(), "");
    EXPECT_EQ(program.keyboard.keyGuardState(), 0);
}

// An editor that keeps the whole text selected after the undo (as Wine's wordpad does) gets
// the selection it had back, so the user's next key lands where the caret was.
TEST_F(Grabit, TheEditorsSelectionComesBackAfterAnUndoThatSelectedAll) {
    struct Case {
        const char* what;
        std::size_t anchor, caret;
    };
    const Case cases[] = {
        {"caret in the first line", 3, 3},
        {"a selection", 2, 7},
        {"caret at the end", 26, 26},
    };
    const std::string text = "hello wordpad\r\nsecond line";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus("w.txt - wine wordpad", text, c.caret);
        editor.anchor = c.anchor;
        editor.undoSelectsAll = true;
        desktop.selection.puts.clear();
        for (int snapshot = 0; snapshot < 2; ++snapshot)
            grabit(program, 2);
        EXPECT_EQ(editor.text, text);
        EXPECT_EQ(editor.anchor, c.anchor);
        EXPECT_EQ(editor.caret, c.caret);
        // Per snapshot the bare caret for the marker, then the selection as it was.
        ASSERT_EQ(desktop.selection.puts.size(), 4u);
        for (std::size_t put : {0u, 2u})
            EXPECT_EQ(desktop.selection.puts[put].start, desktop.selection.puts[put].end);
        EXPECT_EQ(desktop.selection.puts[1], desktop.selection.puts[3]);
        desktop.input.userKeys(*parseSendKeys("+z"));
        EXPECT_EQ(editor.text, text.substr(0, c.anchor) + "Z" + text.substr(c.caret));
    }
}

TEST_F(Grabit, KeysTypedDuringTheSnapshotLandAtTheCaretTheEditorHadBefore) {
    focus("w.txt - wine wordpad", "hello wordpad", 3);
    editor.undoSelectsAll = true;
    desktop.input.scriptUser(16, *parseSendKeys("x")); // before the undo
    grabit(program, 2);
    EXPECT_EQ(editor.text, "helxlo wordpad");
    EXPECT_EQ(editor.caret, 4u);
    EXPECT_EQ(sends.back(), (Send{key_guard_state::Replay, keysOf("x")}))
        << "typed after the put-back";
}

// The selection is read just before the first key and put back on every path that sent keys;
// for a control that is not an edit box, or a window that lost the focus, the keys are all.
TEST_F(Grabit, TheSelectionIsPutBackOnlyWhereItWasReadAndTheEditorStillHasTheFocus) {
    focus("w.txt - wine wordpad", "hello wordpad", 3);
    editor.undoSelectsAll = true;
    desktop.selection.editBox = false;
    grabit(program, 2);
    EXPECT_EQ(sends, expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}, {6, "^z"}}));
    EXPECT_TRUE(desktop.selection.puts.empty());
    EXPECT_EQ(editor.selection(), "hello wordpad") << "such an editor is left as the keys leave it";

    desktop.selection.editBox = true;
    focus("w.txt - wine wordpad", "hello again", 3);
    const WindowId other = desktop.windows.add("another window");
    desktop.input.onSend = [&](const std::vector<KeyEvent>&) {
        if (program.keyboard.keyGuardState() == 6) desktop.windows.foreground = other;
    };
    grabit(program, 2);
    EXPECT_GT(desktop.selection.reads, 0);
    ASSERT_EQ(desktop.selection.puts.size(), 1u) << "the focus went elsewhere before the end";
    EXPECT_EQ(desktop.selection.puts[0].end, 3u) << "only the caret put for the marker";

    // The alternative method leaves the caret at the end of the copied text on purpose.
    focus("w.txt - wine wordpad", "and again", 3);
    const int reads = desktop.selection.reads;
    grabit2(program);
    EXPECT_EQ(desktop.selection.reads, reads) << "not even read";
    EXPECT_EQ(editor.selection(), "");
    EXPECT_EQ(editor.caret, 9u);
}

// Wherever the caret stood, the marker goes exactly there and the caret or selection comes back
// as it was, so the user's next key lands where it would have without the snapshot: also where
// the arrow keys alone would move it (at the document's start) or collapse a selection.
TEST_F(Grabit, TheMarkerGoesToTheCaretAndTheNextKeyLandsAsWithoutTheSnapshot) {
    struct Editor {
        const char* what;
        const char* caption;
        bool arrowsCollapseSelection, tellsCaretEnd;
    };
    const Editor editors[] = {
        {"Notepad's edit box", "s.txt - notepad", false, false},
        {"a rich edit box", "s.txt - wine wordpad", true, false},
        {"a Scintilla control", "s.txt - sc1", true, true},
    };
    struct Case {
        const char* what;
        std::size_t anchor, caret;
    };
    const Case cases[] = {
        {"caret at the start", 0, 0},         {"caret in the middle", 8, 8},
        {"caret at the end", 16, 16},         {"a word selected forwards", 6, 10},
        {"a word selected backwards", 10, 6},
    };
    const std::string text = "alpha beta gamma";
    for (const Editor& e : editors) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(e.what) + ", " + c.what);
            startCase();
            focus(e.caption, text, c.caret);
            editor.anchor = c.anchor;
            editor.arrowsCollapseSelection = e.arrowsCollapseSelection;
            desktop.selection.tellsCaretEnd = e.tellsCaretEnd;
            grabit(program, 2);

            // Only a control that tells which end holds the caret keeps a backward selection.
            const bool backwards = c.caret < c.anchor && e.tellsCaretEnd;
            const auto [from, to] = std::minmax(c.anchor, c.caret);
            const std::size_t caret = backwards ? from : to;
            const std::string tmb = fileText("Clip0.tmb");
            EXPECT_EQ(tmb.substr(0, tmb.size() - 50),
                      text.substr(0, caret) + "(!)" + text.substr(caret));
            EXPECT_EQ(editor.text, text);
            EXPECT_EQ(editor.caret, caret);
            EXPECT_EQ(editor.anchor, backwards ? to : from);
            desktop.input.userKeys(*parseSendKeys("+z"));
            EXPECT_EQ(editor.text, text.substr(0, from) + "Z" + text.substr(to));
        }
    }
}

// An editor that answers no selection message but shows its caret: the settling arrows go one
// at a time, and a caret that Left could not move but Right did goes back with Left, so the
// marker and the next key land at the caret. A selection is lost there; a forward one that the
// arrows collapse keeps what the two arrows do, and so does an editor that shows no caret.
TEST_F(Grabit, WithoutSelectionMessagesTheCaretIsWatchedAsTheArrowsSettleIt) {
    struct Case {
        const char* what;
        bool arrowsCollapseSelection, showsCaret;
        std::size_t anchor, caret;
        const char* settleKeys; // the keys sent under the first guard state, one call each
        std::size_t landsAt;    // where the marker goes, and then the next typed key
    };
    const Case cases[] = {
        {"caret at the start", false, true, 0, 0, "{LEFT}|{RIGHT}|{LEFT}", 0},
        {"caret in the middle", false, true, 8, 8, "{LEFT}|{RIGHT}", 8},
        {"caret at the end", false, true, 16, 16, "{LEFT}|{RIGHT}", 16},
        {"a selection, arrows move from the caret", false, true, 6, 10, "{LEFT}|{RIGHT}", 10},
        {"a backward selection, arrows move from the caret", false, true, 10, 6, "{LEFT}|{RIGHT}",
         6},
        {"a selection the arrows collapse", true, true, 6, 10, "{LEFT}|{RIGHT}", 7},
        {"a backward selection the arrows collapse", true, true, 10, 6, "{LEFT}|{RIGHT}|{LEFT}", 6},
        {"caret at the start, no caret shown", false, false, 0, 0, "{LEFT}{RIGHT}", 1},
    };
    const std::string text = "alpha beta gamma";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        focus("s.txt - some editor", text, c.caret);
        editor.anchor = c.anchor;
        editor.arrowsCollapseSelection = c.arrowsCollapseSelection;
        desktop.selection.editBox = false;
        desktop.selection.showsCaret = c.showsCaret;
        grabit(program, 2);

        std::vector<Send> settling;
        for (const Send& send : sends)
            if (send.guard == key_guard_state::SettleCaret) settling.push_back(send);
        std::vector<Send> expectedSettling;
        std::string_view keys = c.settleKeys;
        for (std::size_t bar; (bar = keys.find('|')) != std::string_view::npos;
             keys.remove_prefix(bar + 1))
            expectedSettling.push_back({key_guard_state::SettleCaret, keysOf(keys.substr(0, bar))});
        expectedSettling.push_back({key_guard_state::SettleCaret, keysOf(keys)});
        EXPECT_EQ(settling, expectedSettling);

        const std::string tmb = fileText("Clip0.tmb");
        EXPECT_EQ(tmb.substr(0, tmb.size() - 50),
                  text.substr(0, c.landsAt) + "(!)" + text.substr(c.landsAt));
        EXPECT_EQ(editor.text, text);
        desktop.input.userKeys(*parseSendKeys("+z"));
        EXPECT_EQ(editor.text, text.substr(0, c.landsAt) + "Z" + text.substr(c.landsAt));
    }
}

TEST(SelectionMessages, TheEditAndRichEditFamiliesInAnyCaseAndScintilla) {
    for (const char* name : {"Edit", "EDIT", "edit", "RichEdit", "RichEdit20W", "RICHEDIT50W",
                             "richedit20a", "RichEdit60W", "Scintilla"})
        EXPECT_TRUE(answersSelectionMessages(name)) << name;
    for (const char* name : {"", "Edi", "Edit2", "TEdit", "RichEdi", "Static", "scintilla",
                             "Scintilla2", "WindowsForms10.EDIT.app.0"})
        EXPECT_FALSE(answersSelectionMessages(name)) << name;
}

TEST_F(Grabit, ANoteOfTheRunningSnapshotStandsWhileTheClipboardIsNotTheUsers) {
    std::vector<bool> noted;
    desktop.input.onSend = [&](const std::vector<KeyEvent>&) {
        noted.push_back(folder.exists("Data/Snapshot.run"));
    };
    grabit(program, 2);
    EXPECT_EQ(noted, std::vector<bool>(noted.size(), true)) << "at every step's keys";
    EXPECT_FALSE(noted.empty());
    EXPECT_FALSE(folder.exists("Data/Snapshot.run")) << "gone once the clipboard is back";
}

// What a clipboard history sees of a snapshot: the editor's copy, which only the editor can
// write, and the program's own changes, each flagged; the user's clipboard comes back flagged
// and marked, so the next tick keeps its backup.
TEST_F(Grabit, EveryClipboardChangeOfItsOwnIsFlaggedForHistories) {
    const std::vector<std::string> allFlags = {"exclude", "ignore", "no-history", "no-cloud"};
    struct Case {
        const char* what;
        const char* caption;
        bool copyWorks;
        bool alternative;
        int editorCopies;
    };
    const Case cases[] = {
        {"the marker pasted and the document copied", "letter.txt - notepad", true, false, 1},
        {"only the marker copied", "letter - wine wordpad", true, false, 1},
        {"the alternative method", "field - wine wordpad", true, true, 1},
        {"the alternative method copying nothing", "field - wine wordpad", false, true, 0},
    };
    const std::string backup = fileText("Clip.sav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        const bool empty = std::string(c.what) == "only the marker copied";
        focus(c.caption, empty ? "" : "some text", empty ? 0 : 4);
        editor.copyWorks = c.copyWorks;
        clipboard.updates.clear();
        c.alternative ? grabit2(program) : grabit(program, 2);

        int editorCopies = 0;
        for (std::size_t i = 0; i < clipboard.updates.size(); ++i) {
            const auto& update = clipboard.updates[i];
            if (!update.byProgram) {
                ++editorCopies;
                ASSERT_LT(i + 1, clipboard.updates.size());
                const auto& next = clipboard.updates[i + 1];
                ASSERT_EQ(next.flagged, allFlags) << "flagged in the opening that saves it";
                EXPECT_TRUE(std::equal(update.formats.begin(), update.formats.end(),
                                       next.formats.begin(), next.formats.end() - 4))
                    << "the copy itself, with the four flags added";
                continue;
            }
            EXPECT_EQ(update.flagged, allFlags) << "update " << i;
        }
        EXPECT_EQ(editorCopies, c.editorCopies);
        ASSERT_FALSE(clipboard.updates.empty());
        const auto& last = clipboard.updates.back().formats;
        EXPECT_NE(std::find(last.begin(), last.end(), program.clipStore.ownFormats[0]), last.end())
            << "given back marked, in the same change";
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_EQ(fileText("Test.img").find("CanInclude"), std::string::npos)
            << "the flags are no part of the capture";
        EXPECT_EQ(fileText("Test.img").find("ExcludeClipboard"), std::string::npos);

        clipboard.updates.clear();
        EXPECT_FALSE(backUpClipboardIfChanged(program)) << "the next tick keeps the backup";
        EXPECT_TRUE(clipboard.updates.empty());
        EXPECT_EQ(fileText("Clip.sav"), backup);
    }
}

TEST_F(Grabit, HeldKeysAreWaitedFor) {
    program.keyboard.ctrlHeld = 1;
    int passes = 0;
    desktop.loop.onYield = [&] {
        if (++passes == 3) program.keyboard.ctrlHeld = 0;
        guardAtYields.push_back(program.keyboard.keyGuardState());
    };
    grabit(program, 2);
    EXPECT_EQ(program.snap.lastSlot, 0);
    ASSERT_GE(guardAtYields.size(), 4u);
    EXPECT_EQ(std::vector<std::int16_t>(guardAtYields.begin(), guardAtYields.begin() + 4),
              (std::vector<std::int16_t>{0, 0, 0, 99}))
        << "unlocked meanwhile";
}

TEST(SnapSource, PresetsThenToggleEntriesForAutoSnapsAndTheCaptionForTheFunctionKey) {
    enum class Keys { Standard, Notepad };
    struct Case {
        const char* what;
        std::int16_t action;
        std::string caption0, caption1;
        std::optional<std::string> name; // none: no snapshot
        std::string description;
        Keys keys; // the keys the source's editor gets
    };
    const std::string long60(60, 'w');
    const Case cases[] = {
        {"preset with a leading blank", 1, "letter.txt - notepad", "", " notepad",
         "14:05 -  notepad", Keys::Notepad},
        {"preset raised", 1, "write email - mail", "", "write email", "14:05 - Write email",
         Keys::Standard},
        {"preset in the grandchild's caption", 1, "mail", "re: lunch",
         "re: ", "14:05 - Re: ", Keys::Standard},
        {"toggle entry: the caption", 1, "my diary", "", "my diary", "14:05 - My diary",
         Keys::Standard},
        {"toggle entry matching the grandchild", 1, "shell", "my diary", "my diary",
         "14:05 - My diary", Keys::Standard},
        {"nothing matches an auto-snap", 1, "inbox", "", std::nullopt, "", Keys::Standard},
        {"function key: the caption, lower case", 2, "my notes - notepad", "", "my notes - notepad",
         "14:05 - my notes - notepad", Keys::Notepad},
        {"function key: the first 50 characters", 2, long60, "", long60.substr(0, 50),
         "14:05 - " + long60.substr(0, 42), Keys::Standard},
        {"function key in any window", 2, "inbox", "", "inbox", "14:05 - inbox", Keys::Standard},
    };
    fake::ProgramOnFakeDesktop fixture;
    Program& program = fixture.program;
    program.presetList = defaultPresets();
    program.watch.toggleList = {{"My Diary", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.watch.windowCaptions = {c.caption0, c.caption1};
        const std::optional<SnapSource> source = chooseSnapSource(program, c.action);
        ASSERT_EQ(source.has_value(), c.name.has_value());
        if (!source) continue;
        EXPECT_EQ(source->name, *c.name);
        EXPECT_EQ(source->notepad(), c.keys == Keys::Notepad);
        std::string padded = c.description;
        padded.resize(50, ' ');
        EXPECT_EQ(snapDescription("14:05:09", source->name, c.action), padded);
    }
}

TEST_F(Grabit, AnAutoSnapWithoutAMatchOrWithoutAWindowDoesNothing) {
    focus("inbox - mail", "text", 1);
    grabit(program, 1);
    desktop.windows.foreground = 0;
    grabit(program, 2);
    EXPECT_TRUE(sends.empty());
    EXPECT_TRUE(desktop.sound.played.empty());
    EXPECT_EQ(program.keyboard.keyGuardState(), 0);
    EXPECT_FALSE(std::filesystem::exists(data("Test.img")));
}

TEST_F(Grabit, TheMainTickSnapsForTheFunctionKeyAndForADueAutoSnapWhereItIsOn) {
    program.folders.appFolder = folder.path();
    desktop.shell.window.load();
    desktop.windows.setMainWindow(fake::FakeMainWindow::kHandle);
    program.shell.iconState = 1;
    program.shell.snapAction = 1;
    mainTick(program);
    EXPECT_EQ(program.snap.lastSlot, 0) << "auto-snap in Notepad";
    EXPECT_EQ(program.shell.snapAction, 0);
    EXPECT_EQ(desktop.rows.captions[0].substr(0, 16), "14:05 -  notepad");

    program.presetList[0].type = 2; // Notepad watched, auto-snap off
    editor.setText("other text", 0);
    program.shell.snapAction = 1;
    mainTick(program);
    EXPECT_EQ(program.snap.lastSlot, 0) << "an auto-snap is dropped";
    program.shell.snapAction = 2;
    mainTick(program);
    EXPECT_EQ(program.snap.lastSlot, 1) << "the function key snaps";
    EXPECT_EQ(desktop.rows.captions[1].substr(0, 28), "14:05 - letter.txt - notepad");
}

TEST_F(Grabit, ASnapshotIntoAFullStoreLeavesNoRowSelected) {
    program.snap.lastSlot = 29;
    program.viewer.selectionMade = 1;
    program.viewer.selectedRow = 7;
    grabit(program, 2);
    EXPECT_EQ(program.snap.lastSlot, 29);
    EXPECT_EQ(desktop.rows.captions[29].substr(0, 28), "14:05 - letter.txt - notepad");
    // Row 7 now shows the snapshot that was in row 8: the pointer over it previews it anew.
    EXPECT_EQ(program.viewer.selectedRow, -1);
}

TEST_F(Grabit, APictureCopyGetsAThumbnailAndNoUndoKeys) {
    focus("sketch - paint", "", 0);
    editor.pasteWorks = editor.copyWorks = false;
    const Bytes dib = fake::makeDib(40, 30, 24);
    // The picture editor puts only a bitmap on the clipboard when asked to copy.
    desktop.input.onSend = [&](const std::vector<KeyEvent>& events) {
        sends.push_back({program.keyboard.keyGuardState(), keysOf(events)});
        if (program.keyboard.keyGuardState() == 3)
            clipboard.otherProgramCopies({{kFormatDib, dib, fake::FakeClipboard::DataKind::Block}});
    };
    grabit(program, 2);
    EXPECT_EQ(sends, expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}}));
    EXPECT_EQ(program.snap.lastSlot, 0);
    const std::string tmb = fileText("Clip0.tmb");
    ASSERT_GT(tmb.size(), 52u);
    EXPECT_EQ(tmb.substr(0, 2), "\xFF\xD8") << "a JPEG thumbnail as the body";
    EXPECT_EQ(tmb.substr(tmb.size() - 50, 16), "14:05 - sketch -");
    EXPECT_TRUE(desktop.preview.redraws > 0) << "Image1 fitted into the preview";
    EXPECT_TRUE(usersClipboardIsBack());
    EXPECT_EQ(program.keyboard.keyGuardState(), 0);
}

TEST_F(Grabit, AClipboardOfNeitherTextNorPictureGetsTheNotice) {
    focus("sheet - calc", "", 0);
    editor.pasteWorks = editor.copyWorks = false;
    desktop.input.onSend = [&](const std::vector<KeyEvent>&) {
        if (program.keyboard.keyGuardState() == 3)
            clipboard.otherProgramCopies({blockEntry(clipboard.registerName("Biff8"), "cells")});
    };
    grabit(program, 2);
    EXPECT_EQ(fileText("Clip0.tmb").substr(0, 30), "Unable to display this format.");
    EXPECT_EQ(fileText("Clip0.tmb").size(), 30u + 50u);
}

TEST_F(Grabit, TheRowShowsTheCaptionAsTheSystemGivesItInUnicode) {
    // The single-byte caption has question marks where the code page has no letter.
    focus("??????.txt - notepad", "some text", 4);
    desktop.windows.windows[desktop.windows.foreground].unicodeCaption = "Привет.txt - Notepad";
    grabit(program, 2);
    const std::string description = fitDescription("14:05 - ??????.txt - notepad");
    EXPECT_EQ(fileText("Clip0.tmb"), "some(!) text" + description) << "as the description file was";
    EXPECT_EQ(desktop.rows.captions[0], "14:05 - Привет.txt - Notepad" + std::string(22, ' '));
    EXPECT_EQ(readSlotTextFile(data("Clip0.uni"), description),
              SlotText({desktop.rows.captions[0], ExtractRule::Marked}));

    // An auto-snap names the preset, as the description file does.
    editor.setText("other text", 0);
    grabit(program, 1);
    EXPECT_EQ(desktop.rows.captions[1], fitDescription("14:05 -  notepad"));
}

// The mends: waits with bounds and what a snapshot does when one runs out.
struct GrabitBounds : Grabit {
    std::uint32_t started = 0;
    // Each event-loop pass lets 10 ms go by; `release` runs once the given time has passed.
    std::uint32_t releaseAfter = ~0u;
    std::function<void()> release;
    GrabitBounds() {
        desktop.loop.onYield = [this] {
            desktop.clock.ticks += 10;
            guardAtYields.push_back(program.keyboard.keyGuardState());
            if (release && elapsed() >= releaseAfter) std::exchange(release, nullptr)();
        };
        focus("letter - wine wordpad", "some text", 4);
    }
    std::uint32_t elapsed() const { return desktop.clock.ticks - started; }
    // Runs a snapshot; answers how long the keyboard was locked, in milliseconds.
    std::uint32_t snap() {
        started = desktop.clock.ticks;
        std::uint32_t lockedAt = 0, freedAt = 0;
        auto watch = [&] {
            const auto guard = program.keyboard.keyGuardState();
            if (guard != 0 && !lockedAt) lockedAt = desktop.clock.ticks;
            if (guard == 0 && lockedAt && !freedAt) freedAt = desktop.clock.ticks;
        };
        auto onYield = desktop.loop.onYield;
        desktop.loop.onYield = [&] {
            watch();
            onYield();
            watch();
        };
        auto onSend = desktop.input.onSend;
        desktop.input.onSend = [&](const std::vector<KeyEvent>& e) {
            watch();
            onSend(e);
        };
        grabit(program, 2);
        watch();
        desktop.loop.onYield = onYield;
        desktop.input.onSend = onSend;
        if (lockedAt && !freedAt) freedAt = desktop.clock.ticks;
        return freedAt - lockedAt;
    }
    void expectCleanAbandon() {
        EXPECT_EQ(program.snap.lastSlot, -1) << "no slot changes";
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
        EXPECT_EQ(program.keyboard.replayKeys(), "");
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_FALSE(clipboard.isOpen());
        EXPECT_TRUE(clipboard.misuse.empty());
    }
};

TEST_F(GrabitBounds, HeldKeysAreWaitedForTwoSecondsAtMost) {
    program.keyboard.otherKeyHeld = 1;
    snap();
    EXPECT_GE(elapsed(), kHeldKeysBoundMs);
    EXPECT_LT(elapsed(), kHeldKeysBoundMs + 100);
    EXPECT_TRUE(sends.empty());
    EXPECT_TRUE(desktop.sound.played.empty());
    EXPECT_TRUE(std::all_of(guardAtYields.begin(), guardAtYields.end(), [](std::int16_t g) {
        return g == 0;
    })) << "the keyboard was never locked";
    expectCleanAbandon();
}

TEST_F(GrabitBounds, ABusyClipboardAbandonsTheSnapshotBeforeAnyKey) {
    clipboard.heldByOther = true;
    releaseAfter = 2500;
    release = [this] { clipboard.heldByOther = false; };
    // The user types while the snapshot waits for the clipboard.
    desktop.loop.onYield = [this, inner = desktop.loop.onYield] {
        if (guardAtYields.size() == 5) desktop.input.userKeys(*parseSendKeys("ok"));
        inner();
    };
    const std::uint32_t locked = snap();
    EXPECT_LE(locked, 500 + kClipboardRetryBoundMs + 50) << "no restore of an untouched clipboard";
    EXPECT_EQ(sends, expected({{key_guard_state::Replay, "ok"}}))
        << "only the held-back keys, typed at the end";
    EXPECT_EQ(editor.text, "someok text");
    EXPECT_TRUE(desktop.selection.puts.empty()) << "no keys, no selection to put back";
    expectCleanAbandon();
}

// A user who types a key during every round of the held-back keys: once the bound has run
// out, the last round opens the guard, and every key is typed once, in order.
TEST_F(GrabitBounds, TypingThroughEveryRoundOfTheHeldBackKeysEndsAtItsBound) {
    desktop.input.scriptUser(12, *parseSendKeys("a")); // between Ctrl+A and Ctrl+C
    int rounds = 0;
    desktop.input.onSend = [&](const std::vector<KeyEvent>&) {
        if (program.keyboard.keyGuardState() != key_guard_state::Replay) return;
        ++rounds;
        desktop.clock.ticks += 300;
        desktop.input.userKeys(*parseSendKeys("b"));
    };
    snap();
    EXPECT_EQ(rounds, static_cast<int>(kReplayBoundMs / 300) + 1);
    EXPECT_EQ(editor.text, "some" + std::string("a") + std::string(rounds, 'b') + " text");
    EXPECT_EQ(program.keyboard.keyGuardState(), 0);
    EXPECT_EQ(program.keyboard.replayKeys(), "");
}

TEST_F(GrabitBounds, AClipboardTheSnapshotNeverChangedKeepsACopyNewerThanTheBackup) {
    // Another program copies and keeps the clipboard open as the snapshot starts.
    usersClipboard = {textEntry("newer than the backup")};
    clipboard.otherProgramCopies(usersClipboard);
    clipboard.heldByOther = true;
    releaseAfter = 2500;
    release = [this] { clipboard.heldByOther = false; };
    snap();
    EXPECT_TRUE(sends.empty());
    EXPECT_EQ(fileText("Clip.sav").find("newer"), std::string::npos) << "not backed up yet";
    expectCleanAbandon();
    EXPECT_FALSE(folder.exists("Data/Snapshot.run"));
}

// A full or read-only disk: the backup of a new copy cannot be written, so a snapshot could
// not give that copy back; it leaves the clipboard alone until a backup is kept again.
TEST_F(GrabitBounds, ACopyWhoseBackupCannotBeWrittenIsNeverClearedBySnapshots) {
    usersClipboard = {textEntry("copied onto a full disk")};
    clipboard.otherProgramCopies(usersClipboard);
    // A folder that cannot be cleared away in the temporary file's place: every rewrite fails.
    std::filesystem::create_directories(data("Clip.sav.new/inside"));
    EXPECT_FALSE(backUpClipboardIfChanged(program)) << "the tick's backup is not kept";
    EXPECT_FALSE(backUpClipboardIfChanged(program)) << "nor retried by every tick";
    for (int attempt = 0; attempt < 2; ++attempt) {
        snap();
        EXPECT_TRUE(sends.empty());
        expectCleanAbandon();
    }
    EXPECT_EQ(fileText("Clip.sav").find("full disk"), std::string::npos);

    std::filesystem::remove_all(data("Clip.sav.new")); // space again
    snap();
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_TRUE(usersClipboardIsBack());
    EXPECT_NE(fileText("Clip.sav").find("copied onto a full disk"), std::string::npos);
}

TEST_F(GrabitBounds, AClipboardHeldAfterTheCopyAbandonsTheSaveAndTheRestoreWaitsUnlocked) {
    // Another program takes the clipboard once the editor's copy is on it and keeps it for 3 s.
    clipboard.onUpdate = [this] {
        if (program.keyboard.keyGuardState() == 3 && clipboard.textOf() != "(!)") {
            clipboard.heldByOther = true;
            releaseAfter = elapsed() + 3000;
            release = [this] { clipboard.heldByOther = false; };
        }
    };
    const std::uint32_t locked = snap();
    EXPECT_LE(locked, 500 + kLockBudgetMs + 20 * kKeyEventAllowanceMs + kRestoreBoundMs)
        << "20 key events: Left, Right, Ctrl+V, Ctrl+A, Ctrl+C and Ctrl+Z, down and up";
    EXPECT_GE(elapsed(), 3000u) << "the restore waited for the clipboard";
    EXPECT_EQ(sends, expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}}))
        << "no undo without knowing what was copied";
    EXPECT_EQ(editor.text, "some(!) text");
    EXPECT_EQ(editor.selection(), "") << "but the caret is back, not everything selected";
    EXPECT_EQ(editor.caret, 4u);
    EXPECT_FALSE(std::filesystem::exists(data("Clip0.img")));
    expectCleanAbandon();
}

// A clipboard history tool that reads the marker holds the clipboard open: an editor's paste
// then fails without a word, so the paste waits until the clipboard could be opened, and a
// clipboard held past the bound gets no paste at all.
TEST_F(GrabitBounds, AClipboardHeldAfterTheMarkerWentOnDelaysThePasteUntilItIsFree) {
    struct Case {
        const char* what;
        std::uint32_t holdMs; // from the marker's arrival on the clipboard
        bool stored;
    };
    const Case cases[] = {
        {"let go during the sound's pause", 300, true},
        {"let go after the pause", 800, true},
        {"held past the bound", 5000, false},
    };
    const auto onSend = desktop.input.onSend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        focus("letter.txt - notepad", "some text", 4);
        bool held = false;
        clipboard.onUpdate = [&] {
            if (held || clipboard.textOf() != "(!)") return;
            held = clipboard.heldByOther = true;
            releaseAfter = elapsed() + c.holdMs;
            release = [this] { clipboard.heldByOther = false; };
        };
        std::uint32_t pastedAt = 0;
        desktop.input.onSend = [&](const std::vector<KeyEvent>& e) {
            if (keysOf(e) == keysOf("^v")) pastedAt = elapsed();
            onSend(e);
        };
        snap();
        EXPECT_TRUE(held);
        EXPECT_EQ(program.snap.lastSlot, c.stored ? 0 : -1);
        if (c.stored) {
            EXPECT_GE(pastedAt, releaseAfter) << "the paste waited for the clipboard";
        } else {
            EXPECT_EQ(pastedAt, 0u) << "no paste into a held clipboard";
        }
        EXPECT_EQ(editor.text, "some text");
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_FALSE(program.snap.clipboardReturnPending);
        // The hooks hold this pass's locals.
        clipboard.onUpdate = nullptr;
        desktop.input.onSend = onSend;
    }
}

// A history tool may open the clipboard only after it was seen free, just as the editor pastes
// or copies: the step fails without a word. A selecting key after it shows when the editor
// handled both, and only then does the step go again; the snapshot is stored with one marker.
// An editor that ignores the step three times gets no other key, and the user is told.
TEST_F(GrabitBounds, AStepThatFoundTheClipboardHeldIsSentAgainOnceTheEditorShowsItHandled) {
    struct Case {
        const char* what;
        const char* step;
        std::size_t caret;
        int holds; // steps that find the clipboard held; 99: the editor ignores the step
        const char* probe;
    };
    const Case cases[] = {
        {"paste, caret inside, one fails", "^v", 4, 1, "+{LEFT}"},
        {"paste, caret at the start, two fail", "^v", 0, 2, "+{RIGHT}"},
        {"paste, every one fails", "^v", 4, 3, "+{LEFT}"},
        {"an editor that ignores the paste", "^v", 4, 99, "+{LEFT}"},
        {"copy, one fails", "^c", 0, 1, "+{LEFT}"},
        {"an editor that ignores the copy", "^c", 4, 99, "+{LEFT}"},
    };
    const auto onSend = desktop.input.onSend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        desktop.shell.notices.shown.clear();
        focus("letter.txt - notepad", "some text", c.caret);
        const bool paste = c.step == std::string("^v");
        (paste ? editor.pasteWorks : editor.copyWorks) = c.holds < 99;
        int held = 0;
        desktop.input.onSend = [&](const std::vector<KeyEvent>& e) {
            if (keysOf(e) == keysOf(c.step) && held < c.holds && c.holds < 99) {
                ++held;
                clipboard.heldByOther = true;
                releaseAfter = elapsed() + 500;
                release = [this] { clipboard.heldByOther = false; };
            }
            onSend(e);
        };
        snap();
        const std::int16_t guard = paste ? key_guard_state::PasteMarker : key_guard_state::Copy;
        std::vector<Send> steps;
        for (const Send& send : sends)
            if (send.guard == guard || send.guard == key_guard_state::PasteProbe)
                steps.push_back(send);
        std::vector<Send> want;
        const int fails = std::min(c.holds, 3);
        for (int n = 0; n < std::min(fails + 1, 3); ++n) {
            want.push_back({guard, keysOf(c.step)});
            if (n < fails) want.push_back({key_guard_state::PasteProbe, keysOf(c.probe)});
        }
        EXPECT_EQ(steps, want) << "a step goes again only once the probe shows it handled";
        EXPECT_EQ(editor.text, "some text");
        EXPECT_EQ(editor.selection(), "");
        EXPECT_EQ(editor.caret, c.caret);
        const bool stored = c.holds < 3;
        EXPECT_EQ(program.snap.lastSlot, stored ? 0 : -1);
        if (stored) {
            const std::string marked = std::string("some text").insert(c.caret, "(!)");
            EXPECT_EQ(fileText("Clip0.tmb").substr(0, marked.size()), marked);
        }
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_FALSE(program.snap.clipboardReturnPending);
        const char* told = paste ? kPasteIgnoredNotice : kCopyIgnoredNotice;
        EXPECT_EQ(desktop.shell.notices.shown,
                  stored ? std::vector<std::string>{} : std::vector<std::string>{told});
        desktop.input.onSend = onSend; // it holds this pass's locals
        editor.pasteWorks = editor.copyWorks = true;
    }
}

// Wine's edit box copies into a clipboard another program holds, in part: its Unicode text
// replaces the marker's, whose plain text stays. The copy is made again, and stored whole.
TEST_F(GrabitBounds, ACopyThatLandedOnlyInPartIsMadeAgain) {
    focus("letter.txt - notepad", "some text", 4);
    editor.copiesHalfWhileHeld = true;
    bool held = false;
    desktop.input.onSend = [&, onSend = desktop.input.onSend](const std::vector<KeyEvent>& e) {
        if (keysOf(e) == keysOf("^c") && !held) {
            held = clipboard.heldByOther = true;
            releaseAfter = elapsed() + 500;
            release = [this] { clipboard.heldByOther = false; };
        }
        onSend(e);
    };
    snap();
    const auto copies = std::count(sends.begin(), sends.end(), Send{12, keysOf("^c")});
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(editor.text, "some text");
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(fileText("Clip0.tmb").substr(0, 12), "some(!) text");
    EXPECT_TRUE(desktop.shell.notices.shown.empty());
    EXPECT_TRUE(usersClipboardIsBack());
}

// A paste the editor handles late, after the probe was sent: one marker, stored.
TEST_F(Grabit, APasteHandledAfterTheProbeWasSentIsTakenAsItIs) {
    focus("letter.txt - notepad", "some text", 4);
    desktop.input.late = true;
    std::uint64_t passes = 0;
    desktop.loop.onYield = [&] {
        desktop.clock.ticks += 10;
        if (++passes % 60 == 0) desktop.input.releaseLate();
    };
    grabit(program, 2);
    desktop.loop.onYield = nullptr; // it holds this test's locals
    while (!desktop.input.lateKeys.empty())
        desktop.input.releaseLate();
    const auto probes = std::count_if(sends.begin(), sends.end(), [](const Send& send) {
        return send.guard == key_guard_state::PasteProbe;
    });
    EXPECT_GE(probes, 1) << "the paste took longer than the probe's wait";
    EXPECT_EQ(editor.text, "some text");
    EXPECT_EQ(editor.selection(), "");
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(fileText("Clip0.tmb").substr(0, 12), "some(!) text");
    EXPECT_TRUE(usersClipboardIsBack());
}

// An editor that does not show a step done within the long bound may still handle its keys:
// no other key is sent, the keys typed meanwhile are not typed (they could replace the text of a
// late select-all), the clipboard keeps the marker until the editor is done with it, and the
// user is told. The clipboard comes back once the editor's late copy arrives, or once the
// marker waited out its grace; a copy the user made meanwhile is theirs to keep.
TEST_F(GrabitBounds, AStepTheEditorNeverShowsDoneEndsWithoutAnotherKeyAndTellsTheUser) {
    struct Case {
        const char* what;
        const char* caption;
        const char* hangAt; // the editor handles these keys and all after them only later
        bool copyWorks;
        std::vector<Send> sends;
        std::string text; // the document once the editor handled every key
    };
    const Case cases[] = {
        {"notepad: the paste never shows", "letter.txt - notepad", "^v", true,
         // Past the grace the editor's paste pastes the user's clipboard, back by then.
         expected({{2, "^v"}, {14, "+{LEFT}"}, {4, "{RIGHT}"}}), "somethe user's words text"},
        {"notepad: the copy never comes", "letter.txt - notepad", "^c", true,
         expected({{2, "^v"}, {12, "^c"}, {14, "+{LEFT}"}, {4, "{RIGHT}"}}), "some(!) text"},
        {"an editor that cannot be read: the copy never comes", "letter - wine wordpad", "", false,
         expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}, {4, "{RIGHT}"}}), "some(!) text"},
    };
    const auto onSend = desktop.input.onSend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        desktop.shell.notices.shown.clear();
        focus(c.caption, "some text", 4);
        editor.copyWorks = c.copyWorks;
        desktop.input.scriptUser(1, *parseSendKeys("xy"));
        desktop.input.onSend = [&](const std::vector<KeyEvent>& e) {
            if (keysOf(e) == keysOf(c.hangAt)) desktop.input.late = true;
            onSend(e);
        };
        snap();
        desktop.input.onSend = onSend; // it holds this pass's locals
        EXPECT_EQ(sends, c.sends) << "no deleting key after the step, the typed keys not typed";
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
        EXPECT_EQ(program.keyboard.replayKeys(), "");
        ASSERT_EQ(desktop.shell.notices.shown.size(), 1u);
        EXPECT_NE(desktop.shell.notices.shown[0].find("\"(!)\""), std::string::npos);
        EXPECT_NE(desktop.shell.notices.shown[0].find(": xy"), std::string::npos);
        EXPECT_EQ(program.snap.lastSlot, -1);
        EXPECT_TRUE(program.snap.clipboardReturnPending);
        EXPECT_EQ(clipboard.textOf(), "(!)") << "a late paste pastes only the marker";

        sends.clear();
        grabit(program, 2);
        EXPECT_TRUE(sends.empty()) << "no snapshot while the clipboard waits to come back";
        EXPECT_TRUE(clipboardReturnPending(program)) << "the marker waits out its grace";
        desktop.clock.ticks += kLatePasteGraceMs;
        EXPECT_FALSE(clipboardReturnPending(program));
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_FALSE(folder.exists("Data/Snapshot.run"));

        // The editor comes back at last: no selection is left for the user's next key.
        while (!desktop.input.lateKeys.empty())
            desktop.input.releaseLate();
        desktop.input.late = false;
        EXPECT_EQ(editor.text, c.text);
        EXPECT_EQ(editor.anchor, editor.caret) << "nothing selected for the next key to replace";
    }

    // The editor's late copy brings the clipboard back at once.
    editor.copyWorks = false;
    focus("letter - wine wordpad", "some text", 4);
    snap();
    ASSERT_TRUE(program.snap.clipboardReturnPending);
    clipboard.otherProgramCopies({textEntry("some(!) text")});
    EXPECT_FALSE(clipboardReturnPending(program));
    EXPECT_TRUE(usersClipboardIsBack());

    // A copy the user made meanwhile stays.
    snap();
    ASSERT_TRUE(program.snap.clipboardReturnPending);
    clipboard.otherProgramCopies({textEntry("new words")});
    EXPECT_FALSE(clipboardReturnPending(program));
    EXPECT_EQ(clipboard.textOf(), "new words");
}

// A slow editor handles each key some event-loop passes after it was sent, and repaints
// meanwhile: every step is awaited as the editor shows it, and the keys the user typed land
// once, where the caret or selection was.
TEST_F(Grabit, ASlowEditorIsAwaitedStepByStepAndTheTypedKeysLandOnce) {
    struct Case {
        const char* what;
        int passesPerKey;
        std::size_t anchor, caret;
        std::string after;
    };
    const Case cases[] = {
        {"a key each pass, caret in a word", 1, 4, 4, "someab text"},
        {"a key every 50 passes, caret at the start", 50, 0, 0, "absome text"},
        {"a key every 400 passes, a word selected", 400, 5, 9, "some ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        focus("letter.txt - notepad", "some text", c.caret);
        editor.anchor = c.anchor;
        desktop.input.late = true;
        int passes = 0;
        desktop.loop.onYield = [&] {
            if (++passes % c.passesPerKey == 0) desktop.input.releaseLate();
        };
        desktop.input.scriptUser(1, *parseSendKeys("ab"));
        grabit(program, 2);
        desktop.loop.onYield = nullptr; // it holds this pass's locals
        while (!desktop.input.lateKeys.empty())
            desktop.input.releaseLate();
        desktop.input.late = false;
        EXPECT_EQ(editor.text, c.after);
        EXPECT_EQ(program.snap.lastSlot, 0);
        const std::string marked = "some text";
        EXPECT_EQ(fileText("Clip0.tmb").substr(0, 12),
                  marked.substr(0, c.caret) + "(!)" + marked.substr(c.caret))
            << "the marker at the caret";
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_TRUE(desktop.shell.notices.shown.empty());
        EXPECT_FALSE(program.snap.clipboardReturnPending);
    }
}

// Each key that can delete or replace text goes only after the editor was read back showing
// what it assumes; a read that fails or differs sends no such key, the marker stays where it
// is, and the user is told once. The user's clipboard comes back as ever.
TEST_F(Grabit, NoDeletingKeyWithoutTheStateItAssumesReadBackJustBefore) {
    struct Case {
        const char* what;
        std::function<void()> afterCopy; // what happens once the copy keys are sent
        std::vector<Send> sends;
        std::string text;
    };
    const Case cases[] = {
        {"the text can no longer be read", [this] { desktop.selection.answers = false; },
         expected({{2, "^v"}, {12, "^c"}}), "some(!) text"},
        {"the text changed meanwhile", [this] { editor.text += "!"; },
         expected({{2, "^v"}, {12, "^c"}}), "some(!) text!"},
        {"text came in before the marker", [this] { editor.text.insert(0, "X"); },
         expected({{2, "^v"}, {12, "^c"}}), "Xsome(!) text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        desktop.shell.notices.shown.clear();
        focus("letter.txt - notepad", "some text", 4);
        // The pass after the copy, before the marker's deletion is checked.
        bool done = false;
        desktop.loop.onYield = [&] {
            if (done || clipboard.textOf() != "some(!) text") return;
            c.afterCopy();
            done = true;
        };
        grabit(program, 2);
        desktop.loop.onYield = nullptr; // it holds this pass's locals
        desktop.selection.answers = true;
        EXPECT_EQ(sends, c.sends);
        EXPECT_EQ(editor.text, c.text);
        EXPECT_EQ(desktop.shell.notices.shown.size(), 1u);
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
    }

    // Before the paste: a selection that cannot be read sends no key at all.
    startCase();
    focus("letter.txt - notepad", "some text", 4);
    desktop.selection.answers = false;
    grabit(program, 2);
    desktop.selection.answers = true;
    EXPECT_TRUE(sends.empty());
    EXPECT_EQ(editor.text, "some text");
}

// A window taken for notepad whose text cannot be watched gets no key, and the keyboard is never
// locked for it: a key the user types as the snapshot starts reaches the editor.
TEST_F(Grabit, ANotepadThatCannotBeWatchedGetsNoKeyAndLosesNoTyping) {
    desktop.selection.editBox = false;
    clipboard.updates.clear();
    bool typed = false;
    desktop.selection.onWatchCheck = [&] {
        if (!std::exchange(typed, true)) desktop.input.userKeys(*parseSendKeys("k"));
    };
    grabit(program, 2);
    desktop.selection.onWatchCheck = nullptr;
    EXPECT_TRUE(typed);
    EXPECT_EQ(editor.text, "somek text");
    EXPECT_TRUE(sends.empty());
    EXPECT_EQ(program.keyboard.replayKeys(), "");
    EXPECT_EQ(program.snap.lastSlot, -1);
    EXPECT_TRUE(clipboard.updates.empty());
}

// A password box is never snapshotted: no key, nothing stored, the clipboard untouched.
TEST_F(Grabit, APasswordBoxGetsNoKeyAndNothingIsStored) {
    desktop.selection.password = true;
    clipboard.updates.clear();
    grabit(program, 2);
    grabit2(program);
    EXPECT_TRUE(sends.empty());
    EXPECT_EQ(program.snap.lastSlot, -1);
    EXPECT_TRUE(clipboard.updates.empty());
    EXPECT_EQ(editor.text, "some text");
}

TEST_F(GrabitBounds, AScratchFileThatCannotBeWrittenStoresNothingButTidiesTheEditor) {
    std::filesystem::create_directories(data("Test.img")); // a folder in the file's place
    snap();
    EXPECT_EQ(sends, expected({{1, "{LEFT}{RIGHT}"}, {2, "^v"}, {3, "^a^c"}, {6, "^z"}}));
    EXPECT_EQ(editor.text, "some text");
    expectCleanAbandon();
}

TEST_F(GrabitBounds, ACopyNotYetBackedUpIsKeptAndGivenBack) {
    // The user copies half a second before the snapshot: no tick has seen it.
    usersClipboard = {textEntry("copied just now")};
    clipboard.otherProgramCopies(usersClipboard);
    snap();
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_TRUE(usersClipboardIsBack());
    EXPECT_NE(fileText("Clip.sav").find("copied just now"), std::string::npos);
}

TEST_F(GrabitBounds, PasswordFlaggedContentComesBackFromMemory) {
    usersClipboard = {textEntry("s3cret"),
                      blockEntry(clipboard.registerName("Clipboard Viewer Ignore"), "")};
    usersClipboard[1].data = {0};
    clipboard.otherProgramCopies(usersClipboard);
    snap();
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(fileText("Clip.sav"), std::string("\xff\xff\xff\xff\0\0\0\0", 8));
    ASSERT_NE(clipboard.find(kFormatText), nullptr);
    EXPECT_EQ(std::string(clipboard.find(kFormatText)->data.begin(),
                          clipboard.find(kFormatText)->data.end()),
              std::string("s3cret\0", 7));
}

// The alternative method: no marker, a block of lines selected with cursor keys and copied.
struct Grabit2 : Grabit {
    static std::string numberedLines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            char line[16];
            std::snprintf(line, sizeof line, "line %03d", i);
            text += (i > 1 ? "\r\n" : "") + std::string(line);
        }
        return text;
    }
    static std::size_t startOfLine(int number) { return (number - 1) * 10; }
    const std::vector<Send> copyKeys =
        expected({{8, "{HOME}"}, {9, "{UP 100}"}, {10, "+{DOWN 100}"}, {11, "+{END}"}, {12, "^c"}});
};

TEST_F(Grabit2, SelectsFromAHundredLinesAboveTheCaretCopiesAndEndsAfterTheBlock) {
    const std::string field = "forty characters typed into a web field.";
    ASSERT_EQ(field.size(), 40u);
    const std::string document = numberedLines(150);
    struct Case {
        const char* what;
        std::string text;
        std::size_t caret;
        std::string copied;   // the plain text the copy put on the clipboard
        std::size_t caretEnd; // where the End and Right arrow leave the caret
    };
    const Case cases[] = {
        {"a single-line field", field, 20, field, 40},
        {"line 120 of 150: lines 20 to 120", document, startOfLine(120) + 3,
         document.substr(startOfLine(20), startOfLine(121) - 2 - startOfLine(20)),
         startOfLine(121)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startCase();
        focus("Comment - Write Email", c.text, c.caret);
        grabit2(program);
        std::vector<Send> keys = copyKeys;
        keys.push_back({4, keysOf("{END}{RIGHT}")});
        EXPECT_EQ(sends, keys);
        EXPECT_TRUE(guardAtYields.empty()) << "no event-loop pass after the copy";
        EXPECT_EQ(editor.text, c.text);
        EXPECT_EQ(editor.caret, c.caretEnd);
        EXPECT_EQ(editor.anchor, c.caretEnd);
        ASSERT_EQ(program.snap.lastSlot, 0);
        const std::string tmb = fileText("Clip0.tmb");
        EXPECT_EQ(tmb.substr(0, tmb.size() - 50), c.copied.substr(0, 1000));
        EXPECT_EQ(tmb.substr(tmb.size() - 50), fitDescription("14:05 - comment - write email"))
            << "the caption, lower case, first letter not raised";
        EXPECT_NE(fileText("Clip0.img").find(c.copied), std::string::npos) << "the whole copy";
        EXPECT_EQ(desktop.sound.names(), std::vector<std::string>{"Snapkinsnap.wav"});
        EXPECT_TRUE(usersClipboardIsBack());
        EXPECT_EQ(program.keyboard.keyGuardState(), 0);
    }
}

TEST_F(Grabit2, ItsSnapshotsPreviewFromTheStartOfTheText) {
    focus("web form", "(!) in a field that goes on", 10);
    grabit2(program);
    const std::optional<std::string> description = storedDescription(data("Clip0.tmb"));
    ASSERT_TRUE(description);
    EXPECT_EQ(readSlotTextFile(data("Clip0.uni"), *description)->rule, ExtractRule::Plain);
}

TEST_F(Grabit2, APictureOrNothingCopiedSendsNoEndKeys) {
    focus("Sketch - Write Email", "", 0);
    const Bytes dib = fake::makeDib(40, 30, 24);
    desktop.input.onSend = [&](const std::vector<KeyEvent>& events) {
        sends.push_back({program.keyboard.keyGuardState(), keysOf(events)});
        if (program.keyboard.keyGuardState() == 12)
            clipboard.otherProgramCopies({{kFormatDib, dib, fake::FakeClipboard::DataKind::Block}});
    };
    editor.copyWorks = false;
    grabit2(program);
    EXPECT_EQ(sends, copyKeys);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(fileText("Clip0.tmb").substr(0, 2), "\xFF\xD8") << "a JPEG thumbnail as the body";

    // A window that ignores Ctrl+C: the cleared clipboard stays empty, nothing is stored.
    sends.clear();
    desktop.input.onSend = [&](const std::vector<KeyEvent>& events) {
        sends.push_back({program.keyboard.keyGuardState(), keysOf(events)});
    };
    focus("Field - Write Email", "ignores copying", 3);
    grabit2(program);
    EXPECT_EQ(sends, copyKeys);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(editor.text, "ignores copying");
    EXPECT_TRUE(usersClipboardIsBack());
    EXPECT_EQ(program.keyboard.keyGuardState(), 0);
}

TEST_F(Grabit2, ItsHundredsOfArrowKeysGetTimeForEachKey) {
    focus("Field - Write Email", "one line", 3);
    grabit2(program);
    const auto& bounds = desktop.input.waitBounds;
    ASSERT_GE(bounds.size(), 3u);
    EXPECT_EQ(bounds[1], kKeyStepBoundMs + 200 * kKeyEventAllowanceMs) << "{UP 100}";
    EXPECT_EQ(bounds[2], kKeyStepBoundMs + 202 * kKeyEventAllowanceMs) << "+{DOWN 100}";
}

TEST_F(Grabit2, TypingDuringTheSnapshotIsTypedBackIntoTheSameWindowAtTheEnd) {
    focus("Field - Write Email", "one line", 8);
    desktop.input.scriptUser(1, *parseSendKeys("ab")); // inside the Up arrows
    grabit2(program);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(editor.text, "one lineab");
    EXPECT_EQ(program.keyboard.replayKeys(), "");
    EXPECT_EQ(sends.back(), (Send{key_guard_state::Replay, keysOf("ab")}));
}

TEST_F(Grabit2, TheMainTickTakesItForTheAlteredFunctionKeyInAWatchedWindow) {
    program.folders.appFolder = folder.path();
    desktop.shell.window.load();
    desktop.windows.setMainWindow(fake::FakeMainWindow::kHandle);
    program.shell.iconState = 1;
    focus("inbox - mail", "unwatched", 0);
    program.shell.snapAction = 3;
    mainTick(program);
    EXPECT_EQ(program.snap.lastSlot, -1) << "an unwatched window";
    focus("Field - Write Email", "watched", 0);
    program.shell.snapAction = 3;
    mainTick(program);
    EXPECT_EQ(program.snap.lastSlot, 0);
    EXPECT_EQ(program.shell.snapAction, 0);
    EXPECT_EQ(sends.front().guard, 8) << "the alternative keys";
}

} // namespace
} // namespace snapkin
