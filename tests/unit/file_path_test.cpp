/*
 * Checks the text and path helpers: conversion between UTF-8 and UTF-16 in both directions, which
 * Windows paths longFormOf gives the long-path prefix, and opening a file named in non-Latin
 * scripts through openFile, filePath and utf8Path.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/file_path.h"
#include "util/unicode_text.h"

namespace snapkin {
namespace {

TEST(Utf16Text, RoundTripsEveryScriptAndReplacesWhatIsNotText) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"C:\\Снимки 快照\\Łódź", u"C:\\Снимки 快照\\Łódź"},
        {"Στιγμιότυπα", u"Στιγμιότυπα"},
        {"\xF0\x9F\x93\xB7 photo", u"\U0001F4F7 photo"}, // a surrogate pair
        {"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf16Of(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf8OfUtf16(c.utf16), c.utf8) << c.utf8;
    }
    // A surrogate without its partner, at the end or before another character, and bytes
    // that are not UTF-8.
    EXPECT_EQ(utf8OfUtf16(std::u16string(u"a") + char16_t(0xD83D)), "a\xEF\xBF\xBD");
    EXPECT_EQ(utf8OfUtf16(std::u16string(1, char16_t(0xDCF7)) + u"b"), "\xEF\xBF\xBD"
                                                                       "b");
    EXPECT_EQ(utf16Of("a\xFF"
                      "b"),
              u"a\uFFFDb");
}

TEST(LongFormOf, OnlyAbsolutePathsTooLongForTheShortFormGetThePrefix) {
    // A name of kLongPathFrom characters puts every path over the limit. shortest leaves room for
    // the three-character drive prefix, so that path stays one character under the limit.
    const std::u16string name(kLongPathFrom, u'x');
    const std::u16string shortest(kLongPathFrom - 4, u'x');
    const struct {
        std::u16string path;
        std::u16string expected;
    } cases[] = {
        {u"C:\\" + shortest, u"C:\\" + shortest}, // 259 characters: as it is
        {u"C:\\" + name, u"\\\\?\\C:\\" + name},  // a drive
        {u"d:\\" + name, u"\\\\?\\d:\\" + name},
        {u"\\\\server\\share\\" + name, u"\\\\?\\UNC\\server\\share\\" + name},
        {u"\\\\?\\C:\\" + name, u"\\\\?\\C:\\" + name},     // already long
        {u"\\\\.\\pipe\\" + name, u"\\\\.\\pipe\\" + name}, // a device: as it is
        {u"Data\\" + name, u"Data\\" + name},               // relative: as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(longFormOf(c.path), c.expected) << c.path.size();
}

TEST(FilePath, OpensAFileNamedInAnyScript) {
    const std::string dir = ::testing::TempDir() + "Снимки 快照 Łódź";
    // filePath turns the UTF-8 text into a filesystem path, so std::filesystem sees the real
    // characters.
    std::filesystem::create_directories(filePath(dir));
    const std::string file = dir + "/Στιγμιότυπα.txt";
    std::FILE* f = openFile(file, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("kept", f);
    std::fclose(f);
    // Four bytes show that the UTF-8 name opened the same file that filePath names.
    EXPECT_EQ(std::filesystem::file_size(filePath(file)), 4u);
    EXPECT_EQ(utf8Path(filePath(file).filename()), "Στιγμιότυπα.txt");
    std::filesystem::remove_all(filePath(dir));
}

} // namespace
} // namespace snapkin
