// The same cases in every build: the host's iconv stand-in must agree with code page 936 as
// Wine runs it in the zh_CN locale. Chinese literals are GBK here (-fexec-charset=GBK); UTF-8
// is spelt out byte by byte.
#include "TextConversion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace std::string_literals;

const std::string kSystemUtf8 = "\xE7\xB3\xBB\xE7\xBB\x9F hi";  // "系统 hi"
const std::string kEmojiUtf8 = "\xF0\x9F\x98\x80";              // U+1F600, outside the BMP
const std::string kHangulUtf8 = "\xED\x95\x9C";                 // U+D55C, not in code page 936

// Makes failures readable and zeros visible: "hi" becomes "68 69 ". The loop variable is unsigned
// because a negative char would index outside the digits.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
        text += ' ';
    }
    return text;
}

std::string Hex(const std::u16string& units)
{
    std::string text;
    for (char16_t unit : units) {
        // Four digits, a space and the terminator take 6 of the 8 chars.
        char word[8];
        std::snprintf(word, sizeof word, "%04X ", static_cast<unsigned>(unit));
        text += word;
    }
    return text;
}

// Every row is checked in all six directions, so it must survive each one without loss; text that
// needs a replacement belongs in the test further down.
TEST(TextConversion, WellFormedTextCrossesEveryPair)
{
    // The s suffix keeps what follows an embedded zero: that row is 4 bytes in GBK, 5 in UTF-8 and
    // 3 code units. The colon's literal is split because \x9A would otherwise take the "1" as
    // another hex digit.
    const struct
    {
        const char* what;
        std::string ansi;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", "", u""},
        {"ASCII", "hi there", "hi there", u"hi there"},
        {"Chinese and ASCII", "系统 hi", kSystemUtf8, u"\u7CFB\u7EDF hi"},
        {"an embedded zero", "a\0系"s, "a\0\xE7\xB3\xBB"s, u"a\0\u7CFB"s},
        {"full-width colon", "Ver：1",
         "Ver\xEF\xBC\x9A"
         "1",
         u"Ver\uFF1A1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Utf8ToAnsi(c.utf8)), Hex(c.ansi)) << c.what << ": Utf8ToAnsi";
        EXPECT_EQ(Hex(AnsiToUtf8(c.ansi)), Hex(c.utf8)) << c.what << ": AnsiToUtf8";
        EXPECT_EQ(Hex(AnsiToUtf16(c.ansi)), Hex(c.utf16)) << c.what << ": AnsiToUtf16";
        EXPECT_EQ(Hex(Utf16ToAnsi(c.utf16)), Hex(c.ansi)) << c.what << ": Utf16ToAnsi";
        EXPECT_EQ(Hex(Utf8ToUtf16(c.utf8)), Hex(c.utf16)) << c.what << ": Utf8ToUtf16";
        EXPECT_EQ(Hex(Utf16ToUtf8(c.utf16)), Hex(c.utf8)) << c.what << ": Utf16ToUtf8";
    }
}

// The 9 bytes of UTF-8 become 7 in GBK, where each Chinese character takes two bytes instead of
// three.
TEST(TextConversion, Utf8ToAnsiGivesGbk)
{
    EXPECT_EQ(Utf8ToAnsi(kSystemUtf8), "系统 hi");
    EXPECT_EQ(Utf8ToAnsi(""), "");
}

TEST(TextConversion, CharactersOutsideTheBmpTravelAsSurrogatePairs)
{
    // The compiler writes this as two units, D83D DE00.
    const std::u16string pair = u"\U0001F600";
    EXPECT_EQ(Hex(Utf8ToUtf16(kEmojiUtf8)), Hex(pair));
    EXPECT_EQ(Hex(Utf16ToUtf8(pair)), Hex(kEmojiUtf8));
}

TEST(TextConversion, WhatCannotBeConvertedBecomesAReplacement)
{
    // Each bad sequence sits between "a" and "b", so skipping too much loses the "b" and skipping
    // too little shows as an extra replacement. The literals are split before "b" because it is a
    // hex digit.
    const struct
    {
        const char* what;
        std::string got;
        std::string expected;
    } bytes[] = {
        {"a character code page 936 lacks", Utf8ToAnsi("a" + kHangulUtf8 + "b"), "a?b"},
        {"a broken UTF-8 byte, to ANSI",
         Utf8ToAnsi("a\xFF"
                    "b"),
         "a?b"},
        {"a lone surrogate, to ANSI",
         Utf16ToAnsi(u"a\xD800"
                     u"b"),
         "a?b"},
        {"a lone surrogate, to UTF-8",
         Utf16ToUtf8(u"a\xD800"
                     u"b"),
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const auto& c : bytes)
        EXPECT_EQ(Hex(c.got), Hex(c.expected)) << c.what;
    // Checked apart from the table, whose results are byte strings.
    EXPECT_EQ(Hex(Utf8ToUtf16("a\xFF"
                              "b")),
              Hex(std::u16string(u"a\uFFFDb")))
        << "a broken UTF-8 byte, to UTF-16";
}

TEST(TextConversion, IsUtf8AcceptsOnlyWellFormedUtf8)
{
    // The GBK row fails because its first byte, D3, opens a two-byte sequence and the next, CE, is
    // no continuation byte. The last row encodes U+D800, which UTF-8 forbids.
    const struct
    {
        const char* what;
        std::string text;
        bool utf8;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "plain", true},
        {"Chinese", kSystemUtf8, true},
        {"outside the BMP", kEmojiUtf8, true},
        {"GBK Chinese", "游戏", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"cut short", "\xE7\xB3", false},
        {"an encoded surrogate", "\xED\xA0\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.what;
}

#if defined(_WIN32)
TEST(TextConversion, WideTextIsTheSameCodeUnits)
{
    const std::u16string text = u"\u7CFB\u7EDF";
    const wchar_t* wide = AsWide(text);
    EXPECT_EQ(static_cast<unsigned>(wide[0]), 0x7CFBu);
    // Index 2 is just past the two characters, where c_str() guarantees a zero; the one-argument
    // AsUtf16 depends on it to find the length.
    EXPECT_EQ(static_cast<unsigned>(wide[2]), 0u) << "got no terminating zero";
    EXPECT_EQ(Hex(std::u16string(AsUtf16(wide))), Hex(text)) << "a zero-terminated wide text";
    EXPECT_EQ(AsUtf16(nullptr).size(), 0u);
}
#endif

}  // namespace
