/*
 * Follows a contact card from the received event through the cleaned card to the label texts, and
 * checks the number rules for levels, faces and sound names. Fields arrive as text of unknown
 * length and content, so the card conversion cuts and clamps them, and the later steps work on its
 * result. The sound name test stands apart: it compares a hash with known values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ProfileCard.h"
#include "SdkEvent.h"
#include "SoundName.h"

TEST(ProfileCard, EveryFieldReachesItsLabel)
{
    SdkVCardEvent event("vera");
    event.nickname = "薇拉";
    event.gender = "0";
    event.business = "教育";
    event.age = "24";
    event.height = "165";
    event.education = "本科";
    event.zodiac = "兔";
    event.constellation = "双鱼座";
    event.school = "师范大学";
    event.bloodtype = "A";
    event.province = "浙江";
    event.city = "杭州";
    event.desc = "喜欢下棋";
    event.charmpoint = "88";
    event.faceId = 102;
    event.experience = "480";
    event.userid = "201";
    // Numbers sent as text are split here: the user id is already converted in the card, while the
    // experience stays text until the level is worked out.
    const tagProfileCard card = ProfileCardOf(event);
    EXPECT_EQ(card.userId, 201);
    EXPECT_EQ(card.faceId, 102);
    EXPECT_TRUE(IsFemaleCard(card));
    const tagProfileTexts texts = ProfileTexts(card);
    EXPECT_EQ(texts.account, "vera");
    EXPECT_EQ(texts.nickname, "薇拉");
    EXPECT_EQ(texts.gender, "性        别：女");
    EXPECT_EQ(texts.charm, "魅        力：88");
    EXPECT_EQ(texts.business, "所属行业：教育");
    EXPECT_EQ(texts.age, "年龄：24");
    EXPECT_EQ(texts.height, "身高：165");
    EXPECT_EQ(texts.education, "学        历：本科");
    EXPECT_EQ(texts.zodiac, "生肖：兔");
    EXPECT_EQ(texts.constellation, "星座：双鱼座");
    EXPECT_EQ(texts.school, "毕业院校：师范大学");
    EXPECT_EQ(texts.bloodtype, "血型：A");
    EXPECT_EQ(texts.province, "省            ：浙江");
    EXPECT_EQ(texts.city, "城市：杭州");
    EXPECT_EQ(texts.desc, "个人说明：喜欢下棋");
    EXPECT_EQ(ProfileLevel(card.experience), 21);
}

TEST(ProfileCard, OnlyAGenderOfExactlyZeroIsFemale)
{
    // The whole text is compared, not its numeric value, so "00" and " 0" do not count as zero. An
    // empty gender falls to the same side.
    for (const char* gender : {"1", "", "00", " 0", "女"}) {
        SdkVCardEvent event("walt");
        event.gender = gender;
        EXPECT_EQ(ProfileTexts(ProfileCardOf(event)).gender, "性        别：男") << "gender '" << gender << "'";
    }
}

TEST(ProfileCard, HostileFieldsArePlainCutAndClamped)
{
    SdkVCardEvent event("mallory");
    event.nickname = std::string(5000, 'n');
    event.desc = std::string(1000, 'd');
    event.city = "line\r\nbreak\ttab";
    // 47 bytes of ASCII and then a Chinese character that would pass the limit.
    event.school = std::string(47, 's') + "校";
    event.province = std::string("省") + "\xB0";  // a lead byte with no trail byte
    event.faceId = INT32_MAX;
    event.experience = "-5";
    event.userid = "99999999999999999999";
    const tagProfileCard card = ProfileCardOf(event);
    EXPECT_EQ(card.nickname, std::string(kProfileFieldBytes, 'n'));
    EXPECT_EQ(card.desc, std::string(kProfileNoteBytes, 'd'));
    // A carriage return and a line feed become one space each, hence the two spaces. The text
    // keeps its length and stays on one line.
    EXPECT_EQ(card.city, "line  break tab");
    EXPECT_EQ(card.school, std::string(47, 's')) << "a double-byte character is never split";
    EXPECT_EQ(card.province, "省");
    // A number of 20 digits stops at the largest 32-bit value instead of wrapping round.
    EXPECT_EQ(card.userId, INT32_MAX);
    EXPECT_EQ(DrawnFaceId(card.faceId), 1);
    EXPECT_EQ(ProfileLevel(card.experience), 1) << "a negative experience counts as 0";

    const struct
    {
        const char* text;
        // Leading spaces are skipped and reading ends at the first other character, so " 12x"
        // counts as 12 and gives level 3. Text without a number counts as 0, which is level 1. An
        // oversized value ends at level 65535.
        int level;
    } levels[] = {{"0", 1}, {"", 1}, {"abc", 1}, {"5", 2}, {" 12x", 3}, {"99999999999", 65535}, {"-999999999999", 1}};
    for (const auto& level : levels)
        EXPECT_EQ(ProfileLevel(level.text), level.level) << "'" << level.text << "'";
    const struct
    {
        int32_t faceId;
        // Face 0 and the maximum itself are valid. A negative number or one above the maximum is
        // drawn as face 1.
        int drawn;
    } faces[] = {{0, 0}, {7, 7}, {101, 101}, {kMaxProfileFaceId, kMaxProfileFaceId}, {-4, 1}, {100000, 1}};
    for (const auto& face : faces)
        EXPECT_EQ(DrawnFaceId(face.faceId), face.drawn) << face.faceId;
    EXPECT_EQ(DecimalOf("-12abc"), -12);
    EXPECT_EQ(DecimalOf("-99999999999999"), INT32_MIN);
}

TEST(SoundName, ShortNamesAreTheirBytesLongerOnesMixTheTable)
{
    const struct
    {
        const char* name;
        // Up to four bytes are packed with the first one highest, so "abc" gives 0x00616263. With
        // "abcde" the 'a' is the first non-zero byte pushed out of the top, so a table entry is
        // mixed in and the result is no longer the plain bytes.
        uint32_t hash;
    } cases[] = {
        {"", 0},
        {"abc", 0x00616263},
        {"abcd", 0x61626364},  // the first byte out of the top is 0: T[0] = 0
        {"abcde", 0x58D635AB},
        {"RECEIVE_MSG", 0x80C792D4},
        {"ASKED_JOIN_GAME", 0x58E40530},
    };
    // The length leaves out the closing zero, which would otherwise be hashed as one more byte.
    for (const auto& c : cases)
        EXPECT_EQ(HashSoundName(c.name, std::char_traits<char>::length(c.name)), c.hash) << c.name;
}
