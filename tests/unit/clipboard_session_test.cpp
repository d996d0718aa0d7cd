#include "clipstore_fixture.h"

namespace snapkin {
namespace {

struct ClipboardSessionTest : ClipStoreTest {};

TEST_F(ClipboardSessionTest, OpensAfterOneEventLoopPassPerFailedAttempt) {
    clipboard.failOpens = 3;
    {
        ClipboardSession session = openClipboard(program.platform);
        EXPECT_TRUE(clipboard.isOpen());
        ClipboardSession moved = std::move(session); // one owner: closed once, by `moved`
        EXPECT_FALSE(session.isOpen());
    }
    EXPECT_EQ(clipboard.openAttempts, 4);
    EXPECT_EQ(desktop.loop.yields, 3u);
}

TEST_F(ClipboardSessionTest, ABoundedOpenGivesUpWhenTold) {
    clipboard.heldByOther = true;
    int asked = 0;
    EXPECT_FALSE(openClipboardUnless(program.platform, [&] { return ++asked == 5; }));
    EXPECT_EQ(desktop.loop.yields, 5u);

    clipboard.heldByOther = false; // a free clipboard opens at the first attempt, unasked
    EXPECT_TRUE(openClipboardUnless(program.platform, [] { return true; }));
}

} // namespace
} // namespace snapkin
