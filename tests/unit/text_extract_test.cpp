/*
 * Checks the two text extractors by expected outputs: markedExtract picks a window of the text
 * around a "(!)" marker and reports whether the marker is absent, alone or inside other text,
 * while plainExtract takes the text from its start. Both stop at the first NUL, keep at most 1000
 * characters, widen each tab to six spaces after that cut, drop control characters other than CR
 * and LF, and keep DEL.
 */
#include <gtest/gtest.h>

#include <string>

#include "snap/text_extract.h"

namespace snapkin {
namespace {

// n filler characters that hold no marker, carriage return or control character.
std::string filler(std::size_t n, char c = 'x') {
    return std::string(n, c);
}

// A text with the marker at 1-based position `marker` and carriage returns at the given
// 1-based positions, `length` characters in all.
std::string document(std::size_t length, std::size_t marker, std::initializer_list<int> crs) {
    // Letters a to z repeat, so no marker or CR appears by chance; CRs are written next, then the
    // three marker characters overwrite positions marker to marker+2.
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    for (int cr : crs)
        text[static_cast<std::size_t>(cr - 1)] = '\r';
    if (marker) text.replace(marker - 1, 3, "(!)");
    return text;
}

TEST(TextExtract, WindowAroundTheMarker) {
    const std::string eod = "\r\n<End of document>";
    struct Case {
        const char* what;
        std::string data;
        std::string extract;
        MarkerOutcome outcome;
    };
    // Worked positions: a CR at 95 before a marker at 120 starts the extract at index 94; a CR at
    // 112 is too near, so it starts 50 before the marker, at index 69.
    const std::string at30 = document(1500, 30, {});
    const std::string at120cr95 = document(400, 120, {95});
    const std::string at120cr112 = document(400, 120, {112});
    const std::string at120cr20and95 = document(400, 120, {20, 75, 95});
    // The tail from CR 95 of a 130-character text is 36 characters and gets eod appended; the
    // 306-character tail of at120cr95 does not.
    const std::string short130 = document(130, 120, {95});
    const std::string at51 = document(60, 51, {});
    // With the marker at 51, a CR at 40 (11 before it) starts the extract, while a CR at 41 (10
    // before it) does not.
    const std::string at51cr40 = document(60, 51, {40});
    const std::string at51cr41 = document(60, 51, {41});
    const std::string at50 = document(60, 50, {});
    const Case cases[] = {
        {"marker at 30: from the start, 1000 at most", at30, at30.substr(0, 1000),
         MarkerOutcome::Inside},
        {"CR at 95 before a marker at 120", at120cr95, at120cr95.substr(94, 1000),
         MarkerOutcome::Inside},
        {"CR at 112 is too near: from 70", at120cr112, at120cr112.substr(69, 1000),
         MarkerOutcome::Inside},
        {"the CR nearest position 40 wins", at120cr20and95, at120cr20and95.substr(94, 1000),
         MarkerOutcome::Inside},
        {"short tail after CR 95 of 130", short130, short130.substr(94) + eod,
         MarkerOutcome::Inside},
        {"marker at 51: all 50 before it kept", at51, at51, MarkerOutcome::Inside},
        {"marker at 51, CR at 40: a short tail", at51cr40, at51cr40.substr(39) + eod,
         MarkerOutcome::Inside},
        {"marker at 51, CR at 41 is too near", at51cr41, at51cr41, MarkerOutcome::Inside},
        {"marker at 50: from the start, nothing appended", at50, at50, MarkerOutcome::Inside},
        {"cut at the first NUL", std::string("ab(!)cd\0(!)zz", 13), "ab(!)cd",
         MarkerOutcome::Inside},
        {"the marker alone", std::string("(!)\0", 4), "(!)", MarkerOutcome::Alone},
        {"the marker twice is more than the marker", "(!)(!)", "(!)(!)", MarkerOutcome::Inside},
        {"no marker", "plain words", "plain words", MarkerOutcome::None},
        {"a marker only after the NUL counts for nothing", std::string("ab\0(!)", 6), "ab",
         MarkerOutcome::None},
        {"empty", "", "", MarkerOutcome::None},
        {"tab widened, controls dropped, line breaks kept", "a\tb\x01\x1f\r\nc\x7f(!)",
         "a      b\r\nc\x7f(!)", MarkerOutcome::Inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MarkedExtract got = markedExtract(c.data);
        EXPECT_EQ(got.extract, c.extract);
        EXPECT_EQ(got.outcome, c.outcome);
    }
}

TEST(TextExtract, ThePlainExtractIsTheTextFromItsStartCleaned) {
    const struct {
        std::string data, extract;
    } cases[] = {
        {std::string("field text\0after the terminator", 32), "field text"},
        {"a\tb\r\nc\x01\x1f"
         "d",
         "a      b\r\ncd"},
        {"(!) is no marker here", "(!) is no marker here"},
        {filler(1200), filler(1000)},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainExtract(c.data), c.extract) << c.data.substr(0, 40);
}

TEST(TextExtract, TheLimitComesBeforeTabsAreWidened) {
    // 1200 tabs are cut to 1000 first, then widened to 6000 spaces; widening first would cut the
    // text at about 167 tabs.
    const std::string tabs(1200, '\t');
    EXPECT_EQ(markedExtract(tabs).extract, std::string(6000, ' '));
    // 999 letters plus the tab make the 1000 kept characters, so the control and "tail" are cut,
    // and only the tab becomes six spaces.
    EXPECT_EQ(plainExtract(filler(999) + "\t\x02tail"), filler(999) + "      ");
}

} // namespace
} // namespace snapkin
