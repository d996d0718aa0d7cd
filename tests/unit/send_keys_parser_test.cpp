/*
 * Tests parseSendKeys, which turns a key-sequence string into press and release events or rejects
 * it whole, and sendKeys, which passes a parsed sequence to a KeySender. describe renders the
 * events as one short string, so each case compares a single string. The cases show ^, + and %
 * pressing 17, 16 and 18 around the next key or braced name. They also cover case-insensitive
 * braced names with repeat counts, shift added around uppercase letters, and strings that produce
 * no events at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "watch/send_keys_parser.h"

namespace snapkin {
namespace {

// Events written as "d17 d86 u86 u17": d for a press, u for a release, then the key code.
std::string describe(const std::vector<KeyEvent>& events) {
    std::string s;
    for (const KeyEvent& e : events)
        s += (s.empty() ? "" : " ") + std::string(e.down ? "d" : "u") + std::to_string(e.keyCode);
    return s;
}

// Repeats part n times, joined by spaces: times(2, "d38 u38") gives "d38 u38 d38 u38".
std::string times(int n, const std::string& part) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (s.empty() ? "" : " ") + part;
    return s;
}

using Cases = std::vector<std::pair<const char*, std::string>>;

// ASSERT ends the function at the first rejected string, because dereferencing an empty result is
// not allowed.
void expectParses(const Cases& cases) {
    for (const auto& [keys, expected] : cases) {
        const auto events = parseSendKeys(keys);
        ASSERT_TRUE(events) << keys;
        EXPECT_EQ(describe(*events), expected) << keys;
    }
}

// "%ea" shows that a modifier covers only the next key: alt is released before a is pressed.
TEST(SendKeysParser, EveryLiteralTheSnapshotsSend) {
    const Cases cases = {
        {"{LEFT}{RIGHT}", "d37 u37 d39 u39"},
        {"^v", "d17 d86 u86 u17"},
        {"^a^c", "d17 d65 u65 u17 d17 d67 u67 u17"},
        {"{END}{RIGHT}", "d35 u35 d39 u39"},
        {"{BS 3}", "d8 u8 d8 u8 d8 u8"},
        {"^z", "d17 d90 u90 u17"},
        {"{LEFT}{Right}{BS 3}", "d37 u37 d39 u39 d8 u8 d8 u8 d8 u8"},
        {"{HOME}", "d36 u36"},
        {"{UP 100}", times(100, "d38 u38")},
        {"+{DOWN 100}", "d16 " + times(100, "d40 u40") + " u16"},
        {"+{END}", "d16 d35 u35 u16"},
        {"^c", "d17 d67 u67 u17"},
        {"%ea", "d18 d69 u69 u18 d65 u65"},
    };
    expectParses(cases);
}

TEST(SendKeysParser, ReplayedLettersDigitsAndSpaces) {
    // "Hello 4": the capital H is wrapped in a shift press and release (d16 d72 u72 u16), while e,
    // l, o, space and 4 are plain.
    const Cases cases = {
        {"Hello 4", "d16 d72 u72 u16 d69 u69 d76 u76 d76 u76 d79 u79 d32 u32 d52 u52"},
        {"azAZ", "d65 u65 d90 u90 d16 d65 u65 u16 d16 d90 u90 u16"},
        {"0189", "d48 u48 d49 u49 d56 u56 d57 u57"},
        {"  ", "d32 u32 d32 u32"},
        {"", ""},
    };
    expectParses(cases);
}

TEST(SendKeysParser, NamesAreCaseInsensitiveAndModifiersCombine) {
    const Cases cases = {
        {"{left}{Left}{LEFT}", "d37 u37 d37 u37 d37 u37"},
        {"{bs}{BackSpace}{bksp 2}", "d8 u8 d8 u8 d8 u8 d8 u8"},
        {"^+{end}", "d17 d16 d35 u35 u16 u17"},
        {"+A", "d16 d65 u65 u16"},
        {"%{f4}", "d18 d115 u115 u18"},
        {"{F12}{f1}{F16}", "d123 u123 d112 u112 d127 u127"},
        {"{a 2}{DEL}~", "d65 u65 d65 u65 d46 u46 d13 u13"},
        {"{LEFT 0}+{RIGHT 0}x", "d88 u88"},
        {"{up 007}", "d38 u38 d38 u38 d38 u38 d38 u38 d38 u38 d38 u38 d38 u38"},
    };
    expectParses(cases);
}

TEST(SendKeysParser, SequencesItDoesNotUnderstandSendNothing) {
    // Rejected cases include an unclosed or empty brace, unknown names, a malformed or negative
    // count, a count of 1001 (while 100 parses), a trailing modifier, F0 and F17 (while F1 to F16
    // parse), unsupported punctuation and non-ASCII bytes.
    for (const char* keys : {"{LEFT", "{}", "{NOSUCHKEY}", "{LEFT x}", "{LEFT 3 4}", "{LEFT -1}",
                             "{LEFT }", "{UP 1001}", "{UP 99999}", "^", "a+", "{F0}", "{F17}",
                             "a=b", "(ab)", "x}", "\xe9", "{\xe9}"})
        EXPECT_FALSE(parseSendKeys(keys)) << keys;
}

struct CountingSender : KeySender {
    int calls = 0;
    // Counts every call and always reports success.
    bool send(const std::vector<KeyEvent>&) override { return ++calls, true; }
};

TEST(SendKeys, SendsOneCallPerSequenceAndNothingForBadOnes) {
    CountingSender sender;
    EXPECT_TRUE(sendKeys(sender, "^a^c"));
    EXPECT_TRUE(sendKeys(sender, ""));
    EXPECT_FALSE(sendKeys(sender, "{BS"));
    // Only "^a^c" reached the sender: the empty sequence succeeds without a call, and the bad one
    // is rejected before sending.
    EXPECT_EQ(sender.calls, 1);
}

} // namespace
} // namespace snapkin
