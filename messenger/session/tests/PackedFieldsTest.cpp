/*
 * Pins the text format in which names, requests, presence states and game notices travel: Base64
 * fields joined by '#'. Each Pack function writes into a string, and its Unpack counterpart splits
 * that string back into separate outputs and returns whether the shape was right. The tests
 * compare exact texts, so that the wire format cannot drift unnoticed, and probe the readers with
 * short, empty and oversized fields. Field order differs between the formats, which matters
 * because neighbouring arguments often share a type.
 */
#include <gtest/gtest.h>

#include "PackedFields.h"

namespace {

// Starts with values that no roster name test expects, so a field the reader failed to fill shows
// up as a mismatch.
struct tagRosterName
{
    std::string nickname = "unset";
    int32_t userId = -7, experience = -7, faceId = -7;
    std::string genderText = "unset";
};

bool ReadRosterName(const std::string& text, tagRosterName& out)
{
    return UnpackRosterName(text, out.nickname, out.userId, out.experience, out.faceId, out.genderText);
}

}  // namespace

TEST(PackedFields, RosterNameMatchesTheDocumentedExample)
{
    std::string text;
    EXPECT_TRUE(PackRosterName(text, "abc", 12, 0, 3, "1"));
    // Numbers are encoded as their decimal text: 12 becomes "12" and then MTI=. Base64 has no '#'
    // in its alphabet, so the separator cannot occur inside a field.
    EXPECT_EQ(text, "YWJj#MTI=#MA==#Mw==#MQ==");
    tagRosterName read;
    ASSERT_TRUE(ReadRosterName(text, read));
    EXPECT_EQ(read.nickname, "abc");
    EXPECT_EQ(read.userId, 12);
    EXPECT_EQ(read.experience, 0);
    EXPECT_EQ(read.faceId, 3);
    EXPECT_EQ(read.genderText, "1");
}

TEST(PackedFields, RosterNameReaderRefusesWhatIsNotAPackedName)
{
    const char* cases[] = {
        "",                      // empty
        "Plain Name",            // another client's plain name: no '#'
        "YWJj#MTI=#MA==#Mw==#",  // empty last field
        "YWJj#MTI=#MA==#Mw==",   // a field short
    };
    for (const char* text : cases) {
        tagRosterName read;
        EXPECT_FALSE(ReadRosterName(text, read)) << "'" << text << "': got true, expected false";
    }
}

TEST(PackedFields, ChineseNicknameSurvivesAsGbkBytes)
{
    std::string text;
    // Covers a negative id and the largest int32_t, which must both survive the way through
    // decimal text.
    PackRosterName(text, "阿甲", -5, 2147483647, 0, "0");
    tagRosterName read;
    ASSERT_TRUE(ReadRosterName(text, read));
    EXPECT_EQ(read.nickname, "阿甲");
    EXPECT_EQ(read.userId, -5);
    EXPECT_EQ(read.experience, 2147483647);
    EXPECT_EQ(read.genderText, "0");
}

TEST(PackedFields, SubscribeMessageCarriesTheRequestUpTo99Bytes)
{
    std::string text;
    PackSubscribeMessage(text, "abc", 12, 0, 3, "1", "hi");
    // The format is the packed roster name, one more '#', and then the encoded request.
    EXPECT_EQ(text, "YWJj#MTI=#MA==#Mw==#MQ==#aGk=");

    struct Case
    {
        size_t requestLength;
        bool carried;
    };
    // A request is carried from 1 to 99 bytes. At 100 it is dropped whole rather than cut, and the
    // text then ends in '#', just as for an empty request.
    const Case cases[] = {{0, false}, {1, true}, {99, true}, {100, false}, {300, false}};
    for (const Case& c : cases) {
        PackSubscribeMessage(text, "abc", 12, 0, 3, "1", std::string(c.requestLength, 'r'));
        EXPECT_EQ(text.back() == '#', !c.carried) << c.requestLength << " bytes";
        // The preset request tells "no request in the text" from "an empty request was read": the
        // reader succeeds in both situations and leaves this string alone when nothing follows the
        // last '#'.
        std::string nickname, gender, request = "unchanged";
        int32_t userId = 0, experience = 0, faceId = 0;
        ASSERT_TRUE(UnpackSubscribeMessage(text, nickname, userId, experience, faceId, gender, request));
        EXPECT_EQ(request, c.carried ? std::string(c.requestLength, 'r') : "unchanged") << c.requestLength;
    }
}

TEST(PackedFields, SubscribeMessageReaderLimits)
{
    struct Case
    {
        std::string text;
        bool ok;
        std::string request;
    };
    const std::string summary = "YWJj#MTI=#MA==#Mw==#MQ==#";
    // The limit here counts the encoded text after the last '#', not the decoded request. A
    // 99-byte request encodes to 132 characters and fits well below it. At 200 characters the
    // request is ignored, but the other fields are still read and the call succeeds. A "?" marks a
    // case where it matters only that some request was read, not which bytes.
    const Case cases[] = {
        {summary, true, "keep"},                          // ends in '#': no request
        {"YWJj#MTI=#MA==#Mw==#MQ==", false, "keep"},      // no fifth '#'
        {"YWJj#MTI=#MA==#Mw==##aGk=", true, "hi"},        // empty genderText accepted
        {summary + std::string(199, 'Q'), true, "?"},     // 199 bytes decoded
        {summary + std::string(200, 'Q'), true, "keep"},  // 200 bytes ignored
    };
    for (const Case& c : cases) {
        std::string nickname, gender, request = "keep";
        int32_t userId = 0, experience = 0, faceId = 0;
        const bool ok = UnpackSubscribeMessage(c.text, nickname, userId, experience, faceId, gender, request);
        EXPECT_EQ(ok, c.ok) << c.text.size() << " bytes";
        if (c.request == "?") {
            EXPECT_NE(request, "keep") << "a 199-byte request was not read";
        } else {
            EXPECT_EQ(request, c.request) << c.text.size() << " bytes";
        }
        // The outputs are checked only after a success; a refused text promises nothing about
        // them.
        if (ok) {
            EXPECT_EQ(userId, 12);
        }
    }
}

TEST(PackedFields, PresenceStatusPutsFaceBeforeExperienceAndKeeps16BitIds)
{
    std::string text;
    // Here the face id (3) comes before the experience (40), the reverse of the roster name.
    // Swapping the two would still compile, so the test uses different values.
    PackPresenceStatus(text, "abc", 12, 3, 40, 65535, 7);
    std::string nickname;
    int32_t userId = 0, faceId = 0, experience = 0;
    uint16_t gameId = 0, roomId = 0;
    ASSERT_TRUE(UnpackPresenceStatus(text, nickname, userId, faceId, experience, gameId, roomId));
    EXPECT_EQ(faceId, 3);
    EXPECT_EQ(experience, 40);
    EXPECT_EQ(gameId, 65535);
    EXPECT_EQ(roomId, 7);

    // A room id written as 65537 keeps its low 16 bits.
    const std::string wide = "YWJj#MTI=#Mw==#NDA=#Nw==#NjU1Mzc=";
    ASSERT_TRUE(UnpackPresenceStatus(wide, nickname, userId, faceId, experience, gameId, roomId));
    // 65537 - 65536 = 1: the number is read in full and then narrowed to uint16_t, without making
    // the reader fail.
    EXPECT_EQ(roomId, 1);
    EXPECT_FALSE(
        UnpackPresenceStatus("YWJj#MTI=#Mw==#NDA=#Nw==#", nickname, userId, faceId, experience, gameId, roomId))
        << "empty room id field";
}

TEST(PackedFields, GameNoticeRoundTrip)
{
    std::string text;
    // A seat of -1 must come back with its sign.
    PackGameNotice(text, "邀请人", 201, -1, 7, 3);
    std::string nickname;
    int32_t userId = 0, seat = 0;
    uint16_t gameId = 0, roomId = 0;
    ASSERT_TRUE(UnpackGameNotice(text, nickname, userId, seat, gameId, roomId));
    EXPECT_EQ(nickname, "邀请人");
    EXPECT_EQ(userId, 201);
    EXPECT_EQ(seat, -1);
    EXPECT_EQ(gameId, 7);
    EXPECT_EQ(roomId, 3);
    // The last two fields are the plain decimal texts.
    EXPECT_EQ(text.substr(text.size() - 10), "#Nw==#Mw==");
}

TEST(PackedFields, NumbersReadLikeAtoi)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    // Leading blanks and a sign are accepted, reading stops at the first character that is no
    // digit, and a text without a number gives 0. 4294967297 is 2^32 + 1, so its low 32 bits are
    // 1.
    const Case cases[] = {
        {"12", 12}, {"  -7", -7},  {"+3x", 3},        {"abc", 0},
        {"", 0},    {"12 34", 12}, {"4294967297", 1},  // wraps rather than overflowing
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackedNumber(c.text), c.value) << "'" << c.text << "'";
}
