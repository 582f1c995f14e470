// The chat body's writer and reader: the table of edge cases of the format, the safe form of a
// peer's character format, and random bytes of every length through the reader with outputs of
// exactly the sizes the conversation road gives, so the sanitizers see any write past them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "ChatBody.h"
#include "PackedFields.h"

namespace {

// tm_mon counts from 0 and tm_year from 1900, so this is 2 February 2010, 13:15:19, the moment
// written out in kHeader.
std::tm SendTime()
{
    std::tm time{};
    time.tm_year = 2010 - 1900;
    time.tm_mon = 1;
    time.tm_mday = 2;
    time.tm_hour = 13;
    time.tm_min = 15;
    time.tm_sec = 19;
    return time;
}

// Two blanks stand between name and time, and the line break belongs to the header. The tests
// compare the line byte for byte.
const std::string kHeader = "ann  (2010-02-02 13:15:19)\n";

tagCharFormat60 SampleFormat()
{
    // Zeroed first, because the tests compare the structure's raw bytes: strcpy fills only the
    // start of the face name, and the bytes behind it must have known values.
    tagCharFormat60 format{};
    format.cbSize = 60;
    format.dwMask = 0xE8000000u | 0xF;
    format.dwEffects = 0x1;
    format.yHeight = 210;
    format.crTextColor = 0x00FF0000;
    format.bCharSet = 134;
    std::strcpy(format.szFaceName, "\xcb\xce\xcc\xe5");  // 宋体
    return format;
}

std::string Bytes(const tagCharFormat60& format)
{
    return std::string(reinterpret_cast<const char*>(&format), sizeof format);
}

std::string B64(const std::string& bytes) { return PackedBase64Encode(bytes); }

// What the reader delivered, read through outputs of the road's sizes.
struct Read
{
    std::string header;
    tagCharFormat60 format{};
    std::string text;
    size_t textLength = 0;
    std::vector<tagChatBodyPair> pairs;
};

// Runs the reader on a heap copy of the body and gathers all its outputs. Header, format and text
// start zeroed, so a field the reader does not deliver shows up as empty or zero, which the edge
// cases rely on.
Read ReadBody(const std::string& body)
{
    // The copy's extra byte is never set; the reader gets the body's length and no terminated
    // string.
    std::unique_ptr<char[]> copy(new char[body.size() + 1]);
    std::memcpy(copy.get(), body.data(), body.size());
    std::unique_ptr<char[]> header(new char[256]());
    std::unique_ptr<tagCharFormat60> format(new tagCharFormat60());
    std::unique_ptr<char[]> text(new char[body.size() + 1]());
    Read read;
    // Base64 turns four characters into three bytes, so a text buffer as long as the body plus a
    // terminator is never what cuts the text here.
    read.textLength = ReadChatBody(copy.get(), static_cast<int>(body.size()), header.get(), 256, *format, text.get(),
                                   body.size() + 1, read.pairs);
    read.header = header.get();
    read.format = *format;
    // Taken by the returned length and not up to the first zero byte, so zero bytes within the
    // text are kept.
    read.text.assign(text.get(), read.textLength);
    return read;
}

// Pins the exact form of a body without pairs, then reads it back. The caller passes "hi" and the
// writer adds the line break: the bytes 68 69 0A encode as "aGkK".
TEST(ChatBody, TheWriterJoinsCountHeaderFormatAndTextWithALineBreak)
{
    const tagCharFormat60 format = SampleFormat();
    const std::string body = WriteChatBody("ann", SendTime(), format, "hi");
    EXPECT_EQ(ChatHeaderLine("ann", SendTime()), kHeader);
    EXPECT_EQ(body, "#0#" + B64(kHeader) + "#" + B64(Bytes(format)) + "#aGkK")
        << "got " << body << ", expected the text \"hi\\n\" as aGkK";
    const Read read = ReadBody(body);
    EXPECT_EQ(read.header, kHeader);
    EXPECT_EQ(Bytes(read.format), Bytes(format));
    EXPECT_EQ(read.text, "hi\n");
    EXPECT_TRUE(read.pairs.empty());
}

TEST(ChatBody, ReaderEdgeCases)
{
    // The fields are encoded once and joined differently in each row, so a row differs from the
    // body as sent only in the part it tests.
    const tagCharFormat60 format = SampleFormat();
    const std::string header = B64(kHeader), formatField = B64(Bytes(format)), hi = B64("hi\n");
    const std::string longHeader(300, 'h');
    const tagCharFormat60 zero{};
    struct Case
    {
        const char* what;
        std::string body;
        std::string header;
        // False means that the format stays zeroed, as ReadBody made it. A format of 59 or 61
        // bytes is passed over in this way, yet the text after it is still read.
        bool formatRead;
        std::string text;
        // Position and name, as the body lists them after the count: "#2#5#x#7#y#" holds {5, "x"}
        // and {7, "y"}. With the count -5 the header field is taken as a position, which reads as
        // 0 because it starts with a letter, and the format field becomes the name; no header or
        // text is left.
        std::vector<std::pair<int, std::string>> pairs;
    } cases[] = {
        {"the body as sent", "#0#" + header + "#" + formatField + "#" + hi, kHeader, true, "hi\n", {}},
        {"two extra pairs",
         "#2#5#x#7#y#" + header + "#" + formatField + "#" + hi,
         kHeader,
         true,
         "hi\n",
         {{5, "x"}, {7, "y"}}},
        {"bytes before the first '#' are ignored",
         "junk#0#" + header + "#" + formatField + "#" + hi,
         kHeader,
         true,
         "hi\n",
         {}},
        {"a count that reads -1 is read again",
         "#-1#1#3#z#" + header + "#" + formatField + "#" + hi,
         kHeader,
         true,
         "hi\n",
         {{3, "z"}}},
        {"a count that is no number counts 0",
         "#x#" + header + "#" + formatField + "#" + hi,
         kHeader,
         true,
         "hi\n",
         {}},
        {"a 59-byte format",
         "#0#" + header + "#" + B64(Bytes(format).substr(0, 59)) + "#" + hi,
         kHeader,
         false,
         "hi\n",
         {}},
        {"a 61-byte format", "#0#" + header + "#" + B64(Bytes(format) + "x") + "#" + hi, kHeader, false, "hi\n", {}},
        {"no '#'", header + formatField + hi, "", false, "", {}},
        {"a count of -5", "#-5#" + header + "#" + formatField + "#" + hi, "", false, "", {{0, formatField}}},
        {"a text holding '#'", "#0#" + header + "#" + formatField + "#" + B64("a#b#\n"), kHeader, true, "a#b#\n", {}},
        {"a 300-byte header",
         "#0#" + B64(longHeader) + "#" + formatField + "#" + hi,
         longHeader.substr(0, 255),
         true,
         "hi\n",
         {}},
        {"the header field not closed", "#0#" + header, "", false, "", {}},
        {"the format field not closed", "#0#" + header + "#" + formatField, kHeader, false, "", {}},
        {"an empty text", "#0#" + header + "#" + formatField + "#", kHeader, true, "", {}},
        {"Chinese text",
         "#0#" + header + "#" + formatField + "#" + B64("\xc4\xe3\xba\xc3<001>\n"),
         kHeader,
         true,
         "\xc4\xe3\xba\xc3<001>\n",
         {}},
    };
    for (const Case& test : cases) {
        // Names the row in each failure message, as all rows share the same checks.
        SCOPED_TRACE(test.what);
        const Read read = ReadBody(test.body);
        EXPECT_EQ(read.header, test.header) << "got " << read.header << ", expected " << test.header;
        EXPECT_EQ(Bytes(read.format), Bytes(test.formatRead ? format : zero))
            << "got a format " << (test.formatRead ? "left zero" : "read") << ", expected the other";
        EXPECT_EQ(read.text, test.text) << "got " << read.text << ", expected " << test.text;
        // An assertion, because the loop below indexes read.pairs by the expected count; a
        // mismatch ends the whole test, and the rows after it do not run.
        ASSERT_EQ(read.pairs.size(), test.pairs.size()) << "got " << read.pairs.size() << " pairs";
        for (size_t i = 0; i < test.pairs.size(); ++i) {
            EXPECT_EQ(read.pairs[i].position, test.pairs[i].first);
            EXPECT_EQ(read.pairs[i].name, test.pairs[i].second);
        }
    }
}

// The pointer leads to "#0#" in both rounds, so it is the length alone that makes the body empty.
// The outputs are filled beforehand: even a lone terminator written at the start would turn "kept"
// into an empty string.
TEST(ChatBody, AnEmptyBodyLeavesTheCallersOutputsAlone)
{
    char header[256] = "kept";
    tagCharFormat60 format = SampleFormat();
    char text[8] = "kept";
    std::vector<tagChatBodyPair> pairs;
    for (int length : {0, -1}) {
        EXPECT_EQ(ReadChatBody("#0#", length, header, sizeof header, format, text, sizeof text, pairs), 0u);
        EXPECT_STREQ(header, "kept");
        EXPECT_STREQ(text, "kept");
        EXPECT_EQ(Bytes(format), Bytes(SampleFormat()));
    }
}

// The capacities include the terminator: 10 bytes hold the nine characters "ann  (201", and 4
// bytes hold "hel". The returned length leaves the terminator out and counts what was stored, not
// what was sent. Both arrays start unset, so the terminators found must come from the reader.
TEST(ChatBody, OutputsAreCutToTheirCapacities)
{
    const std::string body = WriteChatBody("ann", SendTime(), SampleFormat(), "hello there");
    char header[10];
    tagCharFormat60 format{};
    char text[4];
    std::vector<tagChatBodyPair> pairs;
    const size_t length = ReadChatBody(body.data(), static_cast<int>(body.size()), header, sizeof header, format, text,
                                       sizeof text, pairs);
    EXPECT_STREQ(header, "ann  (201");
    EXPECT_EQ(length, 3u);
    EXPECT_STREQ(text, "hel");
}

// Heights beyond either limit are moved to that limit, and 0 and -5 both become the minimum. A
// height exactly at the maximum stays.
TEST(ChatBody, APeersFormatGetsATerminatedFaceAndASaneHeight)
{
    struct Case
    {
        int32_t height;
        int32_t expected;
    } cases[] = {{210, 210},
                 {100000, kChatMaxHeight},
                 {-5, kChatMinHeight},
                 {0, kChatMinHeight},
                 {kChatMaxHeight, kChatMaxHeight}};
    for (const Case& test : cases) {
        tagCharFormat60 format = SampleFormat();
        format.yHeight = test.height;
        // Fills the face name to its last byte, so it arrives without a terminator. The reader has
        // to give up the last character for one, which leaves 31 of the 32.
        std::memset(format.szFaceName, 'A', sizeof format.szFaceName);
        const Read read = ReadBody("#0#" + B64("h") + "#" + B64(Bytes(format)) + "#" + B64("t"));
        EXPECT_EQ(read.format.yHeight, test.expected)
            << "got " << read.format.yHeight << ", expected " << test.expected;
        EXPECT_EQ(read.format.szFaceName[31], '\0') << "the face name is terminated";
        EXPECT_EQ(std::string(read.format.szFaceName), std::string(31, 'A'));
        EXPECT_EQ(read.format.crTextColor, format.crTextColor) << "the rest is the peer's";
    }
}

// Random bytes of every length from 0 to 2,000, raw and made of the body's own characters.
TEST(ChatBody, RandomBodiesNeverWritePastTheOutputs)
{
    // The Base64 characters with '#' and '-' added, so that many bodies contain marks, counts and
    // negative numbers and get further into the reader than raw bytes tend to.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=#-";
    // A fixed seed, so that a failing body turns up again on the next run with the same library.
    std::mt19937 random(4121);
    // sizeof counts the terminator, so the index of the last character is two less than it.
    std::uniform_int_distribution<int> byte(0, 255), pick(0, sizeof alphabet - 2);
    for (size_t length = 0; length <= 2000; ++length) {
        for (int kind = 0; kind < 2; ++kind) {
            std::string body(length, '\0');
            for (char& c : body)
                c = kind == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
            const Read read = ReadBody(body);
            // The header buffer has 256 bytes, one of them for the terminator.
            ASSERT_LE(read.header.size(), 255u);
            // Decoded text cannot be longer than its body, whatever the bytes are.
            ASSERT_LE(read.textLength, length);
        }
    }
}

}  // namespace
