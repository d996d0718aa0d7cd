/*
 * Tests the per-slot text file that stores a snapshot's list row and its extraction rule, bound to
 * the exact description it was written for. The first two tests call encodeSlotText and
 * decodeSlotText directly. A round trip pads the row to 50 characters, and any damage, mismatch or
 * truncation decodes to nullopt. The Slots fixture writes image, description and text files into
 * the fake program's Data folder. It then drives scanSnapshots, storeSnapshot, isDuplicateOfNewest
 * and slotPreviewText to check which caption each row shows, that rotation carries a text file
 * with its slot, and how the preview chooses between Unicode text and the description.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bytes_of.h"
#include "clipstore_fixture.h"
#include "program_on_fake_desktop.h"
#include "snap/description_file.h"
#include "snap/slot_files.h"
#include "snap/slot_text_file.h"
#include "snap/snapshot_store.h"
#include "viewer/snapshot_list.h"

namespace snapkin {
namespace {

// Fitted once so it equals the description bytes that putSlot appends to each .tmb file;
// decodeSlotText accepts a file only when given this same fitted value.
const std::string kDescription = fitDescription("14:05 - ??????.txt - notepad");
// Exactly 50 characters: 28 visible ones, each Cyrillic letter counting as one though it takes two
// UTF-8 bytes, plus 22 trailing spaces. It round-trips unchanged, and dropping one space yields
// the 49-character case below.
const std::string kRow = "14:05 - Привет.txt - Notepad                      ";

// Concatenates part times times; a count of zero or less gives an empty string. Builds expected
// UTF-8 previews such as 60 copies of a two-byte letter.
std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// A slot image as a notepad copy holds it: the text in the code page and in Unicode.
Bytes notepadImage(const std::string& single, std::u16string_view wide) {
    return imageFile({{13, "", utf16Block(wide)}, {1, "", single + '\0'}});
}

// The plain row is shorter than 50 characters, so a decoded row must equal its padded form rather
// than the original text.
TEST(SlotTextFile, ReadsBackWhatItWritesForTheSameDescription) {
    for (const SlotText& text :
         {SlotText{kRow, ExtractRule::Marked}, SlotText{"10:00 - plain", ExtractRule::Plain}}) {
        const std::string bytes = encodeSlotText(text, kDescription);
        const std::optional<SlotText> back = decodeSlotText(bytes, kDescription);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->row, fitCharacters(text.row, 50)) << "padded to 50 characters";
        EXPECT_EQ(back->rule, text.rule);
    }
}

// Each case changes exactly one thing in an otherwise valid file, so a nullopt shows that this one
// check rejects it.
TEST(SlotTextFile, ADamagedOrForeignFileReadsAsMissing) {
    const std::string good = encodeSlotText({kRow, ExtractRule::Marked}, kDescription);
    // Swaps the first occurrence of from in the valid encoding; from must occur in it, since a
    // find result of npos makes std::string::replace throw.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The defaulted description lets most cases keep kDescription and name only their bytes.
    const struct {
        const char* name;
        std::string bytes;
        std::string description = kDescription;
    } cases[] = {
        {"empty", ""},
        {"another description's file", good, fitDescription("14:06 - ??????.txt - notepad")},
        {"an unknown first line", replaced("Snapkin slot text 1", "Snapkin slot text 2")},
        {"an unknown rule", replaced("extract marked", "extract around")},
        {"a row that is not UTF-8", replaced("Привет", "\xD0\x9F\xFF")},
        {"a control character in the row", replaced("Привет", "При\tвет")},
        {"a row of 49 characters", replaced("Notepad ", "Notepad")},
        {"a fifth line", good + "more\n"},
        {"longer than its limit", good + std::string(kSlotTextFileLimit, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeSlotText(c.bytes, c.description), std::nullopt);
    }
    // Cut anywhere, a file is no longer one.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_EQ(decodeSlotText(good.substr(0, n), kDescription), std::nullopt) << n;
}

// The data folder of a program on the fake desktop.
struct Slots : ::testing::Test, fake::ProgramOnFakeDesktop {
    // Every helper addresses files under Data, which is created here once per test.
    Slots() { std::filesystem::create_directory(folder.file("Data")); }
    void put(const std::string& name, const Bytes& bytes) const {
        folder.write("Data/" + name, bytes);
    }
    void put(const std::string& name, const std::string& text) const { put(name, bytesOf(text)); }
    // Copies the file's bytes into a string so they can be compared with encodeSlotText output.
    std::string get(const std::string& name) const {
        const Bytes b = folder.read("Data/" + name);
        return std::string(b.begin(), b.end());
    }
    bool has(const std::string& name) const { return folder.exists("Data/" + name); }
    // A slot (or, with -1, the scratch set) holding its image, description and text file.
    void putSlot(int slot, const Bytes& image, const std::string& body,
                 const std::string& description, std::optional<SlotText> text) const {
        // A negative slot maps to the scratch names, where a new capture waits before
        // storeSnapshot moves it into a slot.
        const auto name = [slot](std::string_view ext) {
            return slot < 0 ? scratchFileName(ext) : slotFileName(slot, ext);
        };
        put(name(".img"), image);
        // The .tmb holds the body followed by the fitted description; the text file below is
        // encoded against that same value, so the two match unless a test writes a text file
        // separately.
        put(name(".tmb"), body + fitDescription(description));
        // With nullopt no text file is written, as for a slot that never had one.
        if (text) put(name(kSlotTextExtension), encodeSlotText(*text, fitDescription(description)));
    }
    // The caption the fake desktop shows for list row n; at() throws if the scan produced fewer
    // rows.
    const std::string& row(int n) const { return desktop.rows.captions.at(std::size_t(n)); }
};

// Slot 0 has a matching text file, slot 1 has none, slot 2's names another description and slot
// 3's is cut short; only slot 0 shows its text row.
TEST_F(Slots, RowsShowTheTextFileWhereItBelongsToTheDescriptionElseTheDescription) {
    putSlot(0, notepadImage("?", u"П"), "?", kDescription, SlotText{kRow});
    putSlot(1, notepadImage("?", u"П"), "?", "10:00 - caf\xe9", std::nullopt);
    // Left behind by a program that moved the pairs without it: it names slot 0's description.
    putSlot(2, notepadImage("?", u"П"), "?", "10:01 - older", std::nullopt);
    // Encoded for kDescription rather than slot 2's own description, so the scan must ignore it.
    put(slotTextName(2), encodeSlotText({"10:01 - Stale"}, kDescription));
    putSlot(3, notepadImage("?", u"П"), "?", "10:02 - cut", std::nullopt);
    // Only the first 40 bytes of a valid file, which the decoder rejects as truncated.
    put(slotTextName(3),
        encodeSlotText({"10:02 - Cut"}, fitDescription("10:02 - cut")).substr(0, 40));
    scanSnapshots(program);
    EXPECT_EQ(row(0), "14:05 - Привет.txt - Notepad")
        << "trailing spaces removed, as the scan does";
    EXPECT_EQ(row(1), "10:00 - caf\u00e9") << "the description in the system code page";
    EXPECT_EQ(row(2), "10:01 - older");
    EXPECT_EQ(row(3), "10:02 - cut");
}

// Thirty full slots, then one new capture. Afterwards each slot n must hold what slot n+1 held,
// its text file included or absent along with it.
TEST_F(Slots, TheRotationMovesEveryFileOfASlotWithIt) {
    for (int n = 0; n < 30; ++n) {
        const std::string number = std::to_string(n);
        // Every third slot comes from a version that wrote no text file.
        const std::optional<SlotText> text =
            n % 3 == 0 ? std::nullopt : std::optional<SlotText>(SlotText{"10:00 - Ω " + number});
        // Image, body and description all carry the number, so moved files can be traced to their
        // old slot.
        putSlot(n, notepadImage(number, u"Ω"), number, "10:00 - w " + number, text);
    }
    scanSnapshots(program);
    putSlot(-1, notepadImage("new", u"новый"), "new", kDescription, SlotText{kRow});
    // Read before storing, because the store renames the scratch text file away.
    const std::string scratchText = get(scratchFileName(kSlotTextExtension));
    storeSnapshot(program, kDescription);

    // Here was is n+1. For example, slot 2 now holds former slot 3, which had no text file (3 % 3
    // == 0), so has() is false and the row falls back to "10:00 - w 3".
    for (int n = 0; n < 29; ++n) {
        SCOPED_TRACE(n);
        const std::string was = std::to_string(n + 1);
        EXPECT_EQ(get(slotDescriptionName(n)), was + fitDescription("10:00 - w " + was));
        EXPECT_EQ(has(slotTextName(n)), (n + 1) % 3 != 0);
        EXPECT_EQ(row(n), (n + 1) % 3 == 0 ? "10:00 - w " + was : "10:00 - Ω " + was);
    }
    EXPECT_EQ(get(slotTextName(29)), scratchText);
    EXPECT_FALSE(has(scratchFileName(kSlotTextExtension))) << "renamed into the slot";
    // Unlike a row built by the scan, which trims, the stored row keeps kRow's trailing spaces.
    EXPECT_EQ(row(29), kRow) << "as stored: 50 characters";
    EXPECT_FALSE(has("Clip30.uni"));
}

// Slot 1 starts with only a text file, and the new capture lands there without one of its own.
TEST_F(Slots, AStoredCaptureWithoutATextFileLeavesNoneOfAnEarlierSnapshot) {
    putSlot(0, notepadImage("a", u"a"), "a", "10:00 - a", std::nullopt);
    // Encoded for the same description the new capture will carry, so only deleting this file
    // keeps row 1 from reading "10:00 - Left over".
    put(slotTextName(1), encodeSlotText({"10:00 - Left over"}, fitDescription("10:00 - b")));
    scanSnapshots(program);
    putSlot(-1, notepadImage("b", u"b"), "b", "10:00 - b", std::nullopt);
    storeSnapshot(program, fitDescription("10:00 - b"));
    EXPECT_TRUE(has(slotImageName(1)));
    EXPECT_FALSE(has(slotTextName(1)));
    EXPECT_EQ(row(1), fitDescription("10:00 - b"));
}

// Both captures have the same single-byte text and therefore the same body and image length; only
// their Unicode text differs.
TEST_F(Slots, CapturesThatDifferOnlyOutsideTheCodePageAreNoDuplicates) {
    // Both texts read the same in the code page: the same body and image length.
    const std::string asked = std::string(6, '?') + "(!)";
    putSlot(0, notepadImage(asked, u"Привет(!)"), asked, kDescription, SlotText{kRow});
    scanSnapshots(program);
    putSlot(-1, notepadImage(asked, u"Пока!!(!)"), asked, kDescription, SlotText{kRow});
    // The Unicode text differs, so this is not a duplicate; the identical capture below is one.
    EXPECT_FALSE(isDuplicateOfNewest(program));
    putSlot(-1, notepadImage(asked, u"Привет(!)"), asked, kDescription, SlotText{kRow});
    EXPECT_TRUE(isDuplicateOfNewest(program));
}

// Each case writes a different image under the same body and description and checks the text the
// preview gives for slot 0.
TEST_F(Slots, ThePreviewCutsTheUnicodeTextAndFallsBackToTheDescriptionFile) {
    const std::string body = "?????? ???, ?a???\xb5??a ??s\xb5"
                             "e(!)";
    const std::u16string wide = u"Привет мир, καλημέρα κόσμε(!)";
    const std::string unicode = "Привет мир, καλημέρα κόσμε(!)";
    // The text the description file yields: each body byte carried over, with \xb5 shown as
    // U+00B5.
    const std::string fallback = "?????? ???, ?a???\u00b5??a ??s\u00b5"
                                 "e(!)";
    // Sixty letters before the "(!)" marker and "end" after it. The plain rule keeps all 60 from
    // the start; the marked rule keeps the 50 just before the marker.
    const std::u16string later = std::u16string(60, u'ж') + u"(!)end";
    Bytes cut = notepadImage(body, wide);
    // Cut to 20 bytes, so the image no longer holds complete entries.
    cut.resize(20);
    const struct {
        const char* name;
        Bytes image;
        std::optional<SlotText> text;
        std::string shown;
    } cases[] = {
        {"Unicode text in the image", notepadImage(body, wide), SlotText{kRow}, unicode},
        {"a slot of an older version", notepadImage(body, wide), std::nullopt, unicode},
        {"the alternative method's rule: from the start", notepadImage(body, later),
         SlotText{kRow, ExtractRule::Plain}, repeated("ж", 60) + "(!)end"},
        {"the primary method's rule: around the marker", notepadImage(body, later), SlotText{kRow},
         repeated("ж", 50) + "(!)end"},
        {"no Unicode text", imageFile({{1, "", body + '\0'}}), SlotText{kRow}, fallback},
        {"an image cut short", cut, SlotText{kRow}, fallback},
        {"an image of garbage", Bytes(200, 0xA5), SlotText{kRow}, fallback},
        {"no image", {}, SlotText{kRow}, fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putSlot(0, c.image, body, kDescription, c.text);
        // putSlot wrote an empty image file; removing it leaves the slot with no image at all.
        if (c.image.empty()) std::filesystem::remove(folder.file("Data/" + slotImageName(0)));
        program.snap.lastSlot = 0;
        EXPECT_EQ(slotPreviewText(program, 0), c.shown);
    }
    // A slot whose description file is missing is damaged, whatever its image holds.
    put(slotDescriptionName(0), std::string("short"));
    EXPECT_EQ(slotPreviewText(program, 0), kMissingDescriptionText);
}

} // namespace
} // namespace snapkin
