/*
 * Tests snapshot search and snapshot text files. Queries split into words are matched in any order
 * against case-folded UTF-8, and the line of the first word is cut and marked. Text taken from a
 * UTF-16 clipboard loses the program's marker and stops at a NUL. A text file is tied to a 50-byte
 * description, and its line ends are written as CRLF.
 */
#include <gtest/gtest.h>

#include <string>

#include "snap/snapshot_text_file.h"
#include "util/bytes.h"
#include "util/case_fold.h"
#include "viewer/snapshot_search.h"

namespace snapkin {
namespace {

// Encodes each UTF-16 code unit little-endian, low byte first.
Bytes utf16(const std::u16string& s) {
    Bytes out;
    for (char16_t c : s) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

// Only whether every word is found counts here, not where.
bool found(const std::string& query, const std::string& text) {
    return findAllWords(foldedUtf8(text), searchWords(query)).has_value();
}

// Folding keeps accents: "κοσμος" does not find "κόσμος", while ΚΌΣΜΟΣ, with its tonos and final
// sigma, does. A query of blanks alone finds nothing rather than everything.
TEST(SnapshotSearch, EveryWordInAnyOrderAndAnyCaseInAnyScript) {
    struct Case {
        const char* what;
        std::string query, text;
        bool found;
    };
    for (const Case& c : {
             Case{"two words, other order", "world hello", "Hello, World", true},
             Case{"blanks around and between", "  HELLO \t world ", "hello world", true},
             Case{"part of a word", "ell", "Hello", true},
             Case{"one word missing", "hello moon", "hello world", false},
             Case{"accented Latin", "ÉTÉ ÇA", "ça, un été", true},
             Case{"Greek with tonos and final sigma", "ΚΌΣΜΟΣ", "ένας κόσμος", true},
             Case{"Greek, other accent", "κοσμος", "ένας κόσμος", false},
             Case{"Cyrillic", "ПРИВЕТ мир", "привет, Мир", true},
             Case{"Cyrillic Io", "ЁЛКА", "ёлка", true},
             Case{"Armenian", "ԲԱՐԵՎ", "բարեվ", true},
             Case{"full-width Latin", "ＡＢＣ", "ａｂｃ", true},
             Case{"blank query finds nothing", "  ", "anything", false},
         })
        EXPECT_EQ(found(c.query, c.text), c.found) << c.what;
}

TEST(SnapshotSearch, FoldingKeepsEveryCharacterInItsPlace) {
    // Folding twice must equal folding once for every code point below 0x2000.
    for (char32_t c = 0; c < 0x2000; ++c) {
        const char32_t f = foldCase(c);
        EXPECT_EQ(foldCase(f), f) << std::hex << unsigned(c); // folding twice changes nothing
    }
    // ß and × stay as they are, since folding maps one code point to one.
    EXPECT_EQ(foldCase(U'ß'), U'ß');
    EXPECT_EQ(foldCase(0x0178), 0x00FFu); // Ÿ
    EXPECT_EQ(foldCase(0x0139), 0x013Au); // Ĺ, a pair starting at an odd code point
    EXPECT_EQ(foldCase(0x013A), 0x013Au);
    EXPECT_EQ(foldCase(U'×'), U'×');
}

TEST(SnapshotSearch, TheLineOfTheFirstWordWithTheWordMarked) {
    struct Case {
        const char* what;
        std::string text, query, line;
    };
    const std::string longBefore(100, 'a');
    // The line shown is that of the first query word, so "lost first" shows the middle line even
    // though "first" sits on line one. CR, LF and CRLF all end lines, and a long line keeps 37
    // characters on each side of the match, with an ellipsis where it is cut.
    for (const Case& c : {
             Case{"middle line", "first\r\nthe LOST paragraph\r\nlast", "lost first",
                  "the »LOST« paragraph"},
             Case{"first line, LF only", "Lost here\nsecond", "lost", "»Lost« here"},
             Case{"last line, CR only", "one\rtwo Κόσμος", "ΚΌΣΜΟΣ", "two »Κόσμος«"},
             Case{"long line cut around the word", longBefore + " Word " + longBefore, "word",
                  "…" + std::string(37, 'a') + " »Word« " + std::string(37, 'a') + "…"},
         }) {
        const std::string folded = foldedUtf8(c.text);
        const auto words = searchWords(c.query);
        const auto at = findAllWords(folded, words);
        ASSERT_TRUE(at) << c.what;
        // The first word's size gives the length of the match in the folded text, which markedLine
        // maps back onto the original line.
        EXPECT_EQ(markedLine(c.text, folded, *at, words.front().size()), c.line) << c.what;
    }
}

TEST(SnapshotText, TheUsersTextWithoutTheMarker) {
    struct Case {
        const char* what;
        std::u16string clipboard;
        bool marker;
        std::string text;
    };
    for (const Case& c : {
             // When marker is true only the first "(!)" is removed, even inside a word; later ones
             // are the user's own text. A NUL ends the text.
             Case{"marker inside a word", u"hel(!)lo world", true, "hello world"},
             Case{"only the first marker is the program's", u"(!)a (!) b", true, "a (!) b"},
             Case{"no marker pasted", u"a (!) b", false, "a (!) b"},
             Case{"cut at NUL", std::u16string(u"text\0rest", 9), false, "text"},
             Case{"Greek and Cyrillic", u"Κόσμος(!) мир", true, "Κόσμος мир"},
         })
        EXPECT_EQ(snapshotTextOfUtf16(utf16(c.clipboard), c.marker), c.text) << c.what;

    // A huge text is kept up to the limit, never half a character.
    const std::string kept =
        snapshotTextOfUtf16(utf16(std::u16string(kSnapshotTextLimit, u'я')), false);
    // Each 'я' takes two bytes in UTF-8, so an even size shows that no character was split at the
    // limit.
    EXPECT_LE(kept.size(), kSnapshotTextLimit);
    EXPECT_EQ(kept.size() % 2, 0u);
}

// The file starts with a header line, then "description " and the description's bytes in hex ('d'
// is 0x64), then the text. Decoding gives nothing for another description, a cut file or a foreign
// file, and an empty string for an empty text.
TEST(SnapshotText, TheFileBelongsToItsDescription) {
    const std::string description(50, 'd');
    const std::string bytes = encodeSnapshotText("the text\r\n", description);
    std::string hex;
    for (int i = 0; i < 50; ++i)
        hex += "64";
    EXPECT_EQ(bytes, "Snapkin snapshot text 1\ndescription " + hex + "\nthe text\r\n");
    EXPECT_EQ(decodeSnapshotText(bytes, description), "the text\r\n");
    EXPECT_FALSE(decodeSnapshotText(bytes, std::string(50, 'e')));
    EXPECT_FALSE(decodeSnapshotText(bytes.substr(0, 30), description));
    EXPECT_FALSE(decodeSnapshotText("foreign file", description));
    EXPECT_EQ(decodeSnapshotText(encodeSnapshotText("", description), description), "");
}

TEST(SnapshotText, SavedWithWindowsLineEnds) {
    // A lone LF or CR becomes CRLF and an existing CRLF is kept: "a\n\r\n\n" becomes three CRLFs
    // after "a".
    for (const auto& [in, out] : std::initializer_list<std::pair<std::string, std::string>>{
             {"", ""},
             {"a\nb\n", "a\r\nb\r\n"},
             {"a\r\nb", "a\r\nb"},
             {"a\rb\r", "a\r\nb\r\n"},
             {"a\n\r\n\n", "a\r\n\r\n\r\n"},
         })
        EXPECT_EQ(withWindowsLineEnds(in), out) << in;
}

} // namespace
} // namespace snapkin
