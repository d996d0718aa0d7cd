/*
 * Covers the program's five own clipboard formats: registering them, telling them apart from other
 * formats, and marking the clipboard with data under them. The fake clipboard can fail opens,
 * registrations and allocations or be held by another program, and the fake loop counts yields.
 * Timer1 is switched on and its change log emptied first, so a case can see what registration does
 * to it.
 */
#include "clipstore_fixture.h"

namespace snapkin {
namespace {

struct OwnFormatsTest : ClipStoreTest {
    OwnFormatsTest() {
        desktop.timers.setEnabled(TimerId::Timer1, true);
        desktop.timers.changes.clear();
    }
    const OwnFormats& own() const { return program.clipStore.ownFormats; }
};

TEST_F(OwnFormatsTest, RegistrationFillsTheFiveIdsInOrderWithTheMainTickOff) {
    // Registered first, this foreign name takes kFirstRegisteredFormat, so the own ids start one
    // above it.
    clipboard.registerName("HTML Format"); // someone else's name takes the first number
    clipboard.failOpens = 2;
    clipboard.failRegistrations = 3;
    bool tickRanMeanwhile = false;
    // Records whether Timer1 was on during any wait.
    desktop.loop.onYield = [&] { tickRanMeanwhile |= desktop.timers.isEnabled(TimerId::Timer1); };

    registerOwnFormats(program);

    for (std::size_t i = 0; i < ownFormatNames.size(); ++i) {
        EXPECT_EQ(own()[i], clipboard.idOf(std::string(ownFormatNames[i]))) << i;
        EXPECT_EQ(own()[i], kFirstRegisteredFormat + 1 + i);
    }
    // Each failed attempt costs one yield: 2 + 3 = 5.
    EXPECT_EQ(desktop.loop.yields, 5u) << "two failed opens, three failed registrations";
    EXPECT_FALSE(tickRanMeanwhile);
    using Change = std::pair<TimerId, bool>;
    EXPECT_EQ(desktop.timers.changes,
              (std::vector<Change>{{TimerId::Timer1, false}, {TimerId::Timer1, true}}));
    EXPECT_EQ(clipboard.opens, 1);
}

TEST_F(OwnFormatsTest, IsOwnFormatKnowsExactlyTheFiveIds) {
    registerOwnFormats(program);
    for (ClipboardFormat id : own())
        EXPECT_TRUE(isOwnFormat(own(), id));
    EXPECT_FALSE(isOwnFormat(own(), kFormatText));
    EXPECT_FALSE(isOwnFormat(own(), clipboard.registerName("HTML Format")));
}

TEST_F(OwnFormatsTest, MarkWithCountZeroAddsSnapkinDataToWhatIsThere) {
    registerOwnFormats(program);
    clipboard.otherProgramCopies({fake::textEntry("hello")});
    clipboard.heldByOther = true;
    // The other program lets go at the first yield, so marking waits exactly once.
    desktop.loop.onYield = [&] { clipboard.heldByOther = false; };

    markClipboard(program, 0);

    EXPECT_EQ(clipboard.formats(), (std::vector<ClipboardFormat>{kFormatText, own()[0]}));
    EXPECT_EQ(dataOf(kFormatText), std::string("hello\0", 6));
    EXPECT_EQ(dataOf(own()[0]), "ok");
    // Marking adds a block beside the text without emptying the clipboard or taking it over.
    EXPECT_EQ(clipboard.owner(), fake::ClipboardOwner::OtherProgram) << "not emptied";
    EXPECT_EQ(desktop.loop.yields, 1u);

    // A following save keeps the mark as an ordinary named record.
    ASSERT_TRUE(save("Clip.sav"));
    Bytes expected = imageFile({{kFormatText, "", std::string("hello\0", 6)},
                                {static_cast<std::int32_t>(own()[0]), "SnapkinData", "ok"}});
    EXPECT_EQ(folder.read("Clip.sav"), expected);
}

TEST_F(OwnFormatsTest, MarkWithCountThreeGivesEachOfTheFirstFourItsOwnBlock) {
    registerOwnFormats(program);
    markClipboard(program, 3);
    // Count 0 gives one block and count 3 gives four, each under its own id in order.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dataOf(own()[i]), "ok") << i;
    EXPECT_FALSE(clipboard.isAvailable(own()[4]));
}

TEST_F(OwnFormatsTest, AMarkThatCannotBeAllocatedIsLeftOut) {
    registerOwnFormats(program);
    clipboard.otherProgramCopies({fake::textEntry("x")});
    clipboard.allocationLimit = 1;
    markClipboard(program, 3);
    // With the fake allowing one allocation, no mark is added and the text stays alone.
    EXPECT_EQ(clipboard.formats(), std::vector<ClipboardFormat>{kFormatText});
}

} // namespace
} // namespace snapkin
