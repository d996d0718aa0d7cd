/*
 * Checks unicodeExtract, which reads an image file of clipboard records, finds the unnamed format
 * 13 record and turns its UTF-16 text into a UTF-8 extract by the Marked or Plain rule. Each image
 * is built from bytes with imageFile and utf16Block and read through a MemorySource. The cases
 * cover where the extract starts around the "(!)" marker, how characters are counted and cleaned,
 * which damaged images give nothing, and how far into a long text the reader looks. For ASCII text
 * the result is compared with the byte-text extracts of text_extract.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clipstore/image_format_reader.h"
#include "clipstore_fixture.h"
#include "snap/text_extract.h"
#include "snap/unicode_extract.h"
#include "util/byte_stream.h"
#include "util/unicode_text.h"

namespace snapkin {
namespace {

// The Marked rule is the default because most cases below test it.
std::optional<std::string> extractOf(const Bytes& image, ExtractRule rule = ExtractRule::Marked) {
    MemorySource source(image);
    return unicodeExtract(source, rule);
}

std::optional<std::string> extractOfText(std::u16string_view text,
                                         ExtractRule rule = ExtractRule::Marked) {
    // The format 1 record holds only "?" and comes first, so a right answer can only come from the
    // format 13 record after it.
    return extractOf(imageFile({{1, "", "?"}, {13, "", utf16Block(text)}}), rule);
}

// The image with the 32-bit field at `offset` overwritten: the first record's name length
// stands at 12, its data length (without a name) at 16.
Bytes withField(Bytes image, std::size_t offset, std::int32_t value) {
    Bytes field;
    putI32(field, value);
    // Writes the four encoded bytes over the field in place. The image came by value, so the
    // caller's copy stays whole. The offset must leave four bytes before the end.
    std::copy(field.begin(), field.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    return image;
}

std::u16string repeated(std::u16string_view part, std::size_t times) {
    std::u16string out;
    for (std::size_t i = 0; i < times; ++i)
        out += part;
    return out;
}

// `n` characters of filler, none of them a line break.
std::u16string filler16(std::size_t n) {
    return repeated(u"a", n);
}

struct ExtractCase {
    const char* name;
    std::u16string text;
    std::string extract; // UTF-8
};

TEST(UnicodeExtract, CutsByTheDescriptionFileRulesInCharacters) {
    const std::u16string greek = u"καλημέρα κόσμε";
    const std::u16string emoji = u"\U0001F600"; // one character, a surrogate pair
    // Worked counts: in the first case "(!)" starts at character 30, with 6 + 23 characters before
    // it, and the extract stops at 1000 characters, so 1000 − 32 'a's follow the marker. In the
    // third case the line break at 112 is not taken, and the start falls back to 120 − 50 = 70,
    // leaving 111 − 69 = 42 'a's before the break.
    const ExtractCase cases[] = {
        {"marker at 30: from the first character, nothing appended",
         u"Привет" + filler16(23) + u"(!)" + filler16(2000),
         "Привет" + std::string(23, 'a') + "(!)" + std::string(1000 - 32, 'a')},
        {"marker at 120, the carriage return at 95 starts the extract",
         filler16(94) + u"\r\n" + filler16(23) + u"(!)" + filler16(100),
         "\r\n" + std::string(23, 'a') + "(!)" + std::string(100, 'a')},
        {"marker at 120, a carriage return at 112 is too near: from character 70",
         filler16(111) + u"\r\n" + filler16(6) + u"(!)" + filler16(100),
         std::string(42, 'a') + "\r\n" + std::string(6, 'a') + "(!)" + std::string(100, 'a')},
        {"marker at 120 of 130 characters: the short tail gets the end of the document",
         filler16(94) + u"\r\n" + filler16(23) + u"(!)" + filler16(8),
         "\r\n" + std::string(23, 'a') + "(!)" + std::string(8, 'a') + "\r\n<End of document>"},
        {"tabs widen to six spaces, other control characters go, line breaks stay",
         u"a\tb\x01"
         u"c\r\nd(!)",
         "a      bc\r\nd(!)"},
        {"characters outside the code page count one each", greek + u"(!)" + u"Привет мир",
         "καλημέρα κόσμε(!)Привет мир"},
        {"the 1000-character cut keeps a surrogate pair whole", filler16(999) + emoji + u"b",
         std::string(999, 'a') + "\U0001F600"},
        {"pairs count as one character each", repeated(emoji, 1200),
         utf8Of(std::u32string(1000, U'\U0001F600'))},
        {"a surrogate without its partner shows as the replacement character",
         std::u16string(u"x") + char16_t(0xD800) + u"y" + char16_t(0xDC00), "x\uFFFDy\uFFFD"},
        {"the text ends at its first NUL", std::u16string(u"one(!)") + u'\0' + u"two", "one(!)"},
    };
    for (const ExtractCase& c : cases) {
        // All cases share one EXPECT, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extractOfText(c.text), c.extract);
    }
}

TEST(UnicodeExtract, ASCIITextGivesTheSameExtractAsTheDescriptionFile) {
    const std::string texts[] = {
        "Dear Sir,\r\nthe invoice (!)is attached.",
        std::string(94, 'a') + "\r\n" + std::string(23, 'b') + "(!)" + std::string(8, 'c'),
        std::string(300, 'x') + "(!)\t" + std::string(2000, 'y'),
        "no marker at all\r\n" + std::string(1500, 'z'),
    };
    for (const std::string& text : texts) {
        // Each byte widens to one UTF-16 unit. That leaves the characters unchanged only because
        // every text here is ASCII, so the Unicode extract must then equal both byte-text extracts
        // exactly.
        const std::u16string wide(text.begin(), text.end());
        EXPECT_EQ(extractOfText(wide), markedExtract(text).extract);
        EXPECT_EQ(extractOfText(wide, ExtractRule::Plain), plainExtract(text));
    }
}

TEST(UnicodeExtract, ThePlainRuleStartsAtTheTextsStartWhateverTheMarker) {
    const std::u16string text = filler16(200) + u"(!)Ω";
    EXPECT_EQ(extractOfText(text, ExtractRule::Plain), std::string(200, 'a') + "(!)Ω");
    // The marker starts at 201, and the Marked rule begins 50 characters before it, so 50 of the
    // 200 'a's remain. Plain keeps all 200.
    EXPECT_EQ(extractOfText(text), std::string(50, 'a') + "(!)Ω");
}

TEST(UnicodeExtract, ImagesWithoutReadableUnicodeTextGiveNothing) {
    const std::string block = utf16Block(u"Привет(!)");
    Bytes cutShort = imageFile({{13, "", block}});
    // Dropping three bytes leaves the record's stated data length running past the end of the
    // file.
    cutShort.resize(cutShort.size() - 3);
    const struct {
        const char* name;
        Bytes image;
    } cases[] = {
        {"no Unicode text", imageFile({{1, "", "plain(!)"}, {8, "", "dib"}})},
        {"an empty file", {}},
        {"the Unicode record cut short", cutShort},
        {"a name length past the end", withField(imageFile({{13, "", block}}), 12, 0x7F)},
        {"a negative data length", withField(imageFile({{13, "", block}}), 16, -1)},
        {"a registered format numbered 13 is not the Unicode text",
         imageFile({{13, "Private", block}})},
        {"garbage", Bytes(200, 0xA5)},
        {"more records than looked at",
         [&] {
             // kMostRecordsLookedAt filler records put the Unicode record just past the last one
             // the reader examines.
             std::vector<ImageRecord> records(kMostRecordsLookedAt, {2, "", "x"});
             records.push_back({13, "", block});
             return imageFile(records);
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extractOf(c.image), std::nullopt);
    }
    // The Unicode record after others of any size, the earlier ones passed over.
    EXPECT_EQ(extractOf(imageFile({{0xC001, "HTML Format", std::string(100000, 'h')},
                                   {1, "", std::string(6, '?') + "(!)"},
                                   {13, "", block}})),
              "Привет(!)");
}

TEST(UnicodeExtract, ReadsAtMostItsLimitOfALongText) {
    // The limit is in bytes. Each filler character is one two-byte UTF-16 unit, so half the limit
    // is the number of characters read.
    const std::size_t limitChars = kUnicodeTextReadLimit / 2;
    // The marker early in a text longer than the limit: the extract lies in the part read.
    const std::u16string early = filler16(100) + u"(!)" + filler16(limitChars + 10);
    // The marker starts at 101; 50 'a's before it, the 3 marker characters and 947 more make 1000
    // characters, all inside the part read.
    EXPECT_EQ(extractOfText(early), std::string(50, 'a') + "(!)" + std::string(947, 'a'));
    // Plain starts at character 1: 100 + 3 + 897 = 1000.
    EXPECT_EQ(extractOfText(early, ExtractRule::Plain),
              std::string(100, 'a') + "(!)" + std::string(897, 'a'));
    // The marker beyond the part read, or too near its end for the extract to follow it:
    // nothing, so the preview falls back to the description file.
    EXPECT_EQ(extractOfText(filler16(limitChars + 10) + u"(!)"), std::nullopt);
    // Starting 50 characters before this marker, a 1000-character extract would end about 450
    // characters past the limit, so no extract comes back.
    EXPECT_EQ(extractOfText(filler16(limitChars - 500) + u"(!)" + filler16(1000)), std::nullopt);
    // A text shorter than the limit is read whole, its marker anywhere.
    EXPECT_EQ(extractOfText(filler16(limitChars - 500) + u"(!)Ω"), std::string(50, 'a') + "(!)Ω");
}

} // namespace
} // namespace snapkin
