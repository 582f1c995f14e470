/*
 * Checks how settings text turns into a clamped window place, yes/no switches and a character
 * format, and how these are written back. A test seeds an in-memory map, hands it to the functions
 * under test in place of a real INI file, then compares the struct they filled or the writes the
 * map recorded. Reading is pure input to output, so a fresh map and a fresh config per case keep
 * the cases apart. The last test needs no settings: it converts one format struct into a larger
 * one and watches which fields are taken, defaulted or left alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "MessengerConfig.h"

namespace {

class CMapSettings : public ISettingsFile
{
public:
    std::string ReadString(const char* section, const char* key, const char* fallback, unsigned bufferBytes) override
    {
        // Section and key are joined with a slash, so a test seeds a value under a name such as
        // "Config/ChatDlgW". The match is exact, including case.
        const auto found = values.find(std::string(section) + "/" + key);
        // A key stored with an empty text counts as found and yields "", not the fallback. The
        // cases with "" depend on this difference.
        const std::string value = found == values.end() ? fallback : found->second;
        // The buffer size counts the closing zero: a 40-byte value read with a size of 32 comes
        // back as 31 bytes.
        return value.substr(0, bufferBytes - 1);
    }
    bool WriteString(const char* section, const char* key, const char* value) override
    {
        values[std::string(section) + "/" + key] = value;
        // The map sorts its keys and keeps the last value of a repeated one. This list keeps the
        // order and the repeats, but holds the key without its section.
        writes.push_back(key);
        return true;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> writes;
};

// Gives the desktop the same size as the screen, which is the case of a single monitor.
tagScreenArea Screen(int width, int height)
{
    tagScreenArea screen;
    screen.screenWidth = width;
    screen.screenHeight = height;
    screen.desktopWidth = width;
    screen.desktopHeight = height;
    return screen;
}

}  // namespace

TEST(MessengerConfig, MissingKeysReadTheirDefaults)
{
    CMapSettings file;
    tagMessengerConfig config;
    // Set to true first, so that the false expected below must come from the reading and not from
    // the struct's starting value.
    config.refuseAllAddRequest = true;
    ReadConfigSection(file, Screen(1280, 1024), config);
    EXPECT_FALSE(config.refuseAllAddRequest);
    EXPECT_FALSE(config.sendOnEnter);
    EXPECT_EQ(config.friendsWidth, 250);
    EXPECT_EQ(config.friendsHeight, 400);
    EXPECT_EQ(config.friendsLeft, 340) << "ChatDlgX missing: 590 minus the width";
    EXPECT_EQ(config.friendsTop, 80);
}

TEST(MessengerConfig, SizesAreClamped)
{
    struct Case
    {
        const char* width;
        const char* height;
        int screenWidth, screenHeight;
        int expectedWidth, expectedHeight;
    };
    // The width is held between 200 and 600 and also to the screen width, so 500 on a screen 400
    // wide gives 400. The height is held between 359 and the screen height, so 2000 gives 1024.
    // Text without a number, "abc" or "", ends at the lower bound. The bounds themselves, 600 and
    // 359, pass unchanged.
    const Case cases[] = {
        {"150", "300", 1280, 1024, 200, 359},   {"900", "400", 1280, 1024, 600, 400},
        {"250", "2000", 1280, 1024, 250, 1024}, {"500", "400", 400, 1024, 400, 400},
        {"abc", "", 1280, 1024, 200, 359},      {"600", "359", 1280, 1024, 600, 359},
    };
    for (const Case& c : cases) {
        CMapSettings file;
        file.values["Config/ChatDlgW"] = c.width;
        file.values["Config/ChatDlgH"] = c.height;
        tagMessengerConfig config;
        ReadConfigSection(file, Screen(c.screenWidth, c.screenHeight), config);
        EXPECT_EQ(config.friendsWidth, c.expectedWidth) << c.width << " on " << c.screenWidth;
        EXPECT_EQ(config.friendsHeight, c.expectedHeight) << c.height << " on " << c.screenHeight;
        // The missing X is derived from the width after clamping. A stored 900 becomes 600, so X
        // is 590 - 600 = -10, which is kept although it lies left of the screen.
        EXPECT_EQ(config.friendsLeft, 590 - c.expectedWidth) << "X follows the width just read";
    }
}

TEST(MessengerConfig, BooleansAreFalseOnlyWhenTheyBeginWithFALSE)
{
    // The test is a case-sensitive match of the first five characters. "FALSEx" is therefore
    // false, while "false", "0" and the too short "FALS" are true.
    const struct
    {
        const char* text;
        bool value;
    } cases[] = {{"FALSE", false}, {"FALSEx", false}, {"false", true}, {"TRUE", true},
                 {"", true},       {"FALS", true},    {"0", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReadsAsTrue(c.text), c.value) << c.text;
        CMapSettings file;
        // An empty value that is present reads as true, whereas a missing key reads as false, as
        // the first test shows for this same switch. Both keys get the text, so the rule is
        // checked through the section reader too.
        file.values["Config/SendOnEnter"] = c.text;
        file.values["Config/RefuseAllJoinGame"] = c.text;
        tagMessengerConfig config;
        ReadConfigSection(file, Screen(1280, 1024), config);
        EXPECT_EQ(config.sendOnEnter, c.value) << c.text;
        EXPECT_EQ(config.refuseAllJoinGame, c.value) << c.text;
    }
}

TEST(MessengerConfig, PlaceStaysOnTheDesktopAndNeverTheHiddenOne)
{
    struct Case
    {
        const char* x;
        const char* y;
        int expectedX, expectedY;
    };
    // No size is stored, so the window is 250 wide. X is kept from -210 to 1240: 40 pixels stay in
    // view at either side, as 40 - 250 = -210 and 1280 - 40 = 1240. Y is kept from 0 to 999, which
    // is 1024 - 25, so the top edge cannot go above the desktop.
    const Case cases[] = {
        {"340", "80", 340, 80},      {"-20000", "0", -210, 0},  // the hidden place: back on screen
        {"5000", "5000", 1240, 999}, {"-100", "-50", -100, 0},  // partly off the left is fine
        {"1239", "998", 1239, 998},
    };
    for (const Case& c : cases) {
        CMapSettings file;
        file.values["Config/ChatDlgX"] = c.x;
        file.values["Config/ChatDlgY"] = c.y;
        tagMessengerConfig config;
        ReadConfigSection(file, Screen(1280, 1024), config);
        EXPECT_EQ(config.friendsLeft, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(config.friendsTop, c.expectedY) << c.x << "," << c.y;
    }

    // A new config starts at 340 with a width of 250. Finding both unchanged after the refused
    // call shows that the hidden place alters neither the position nor the size passed with it.
    tagMessengerConfig config;
    EXPECT_FALSE(StoreWindowPlace(config, kHiddenWindowX, kHiddenWindowY, 300, 500));
    EXPECT_EQ(config.friendsLeft, 340);
    EXPECT_EQ(config.friendsWidth, 250);
    EXPECT_TRUE(StoreWindowPlace(config, 10, 20, 300, 500));
    EXPECT_EQ(config.friendsLeft, 10);
    EXPECT_EQ(config.friendsHeight, 500);
}

TEST(MessengerConfig, WritesAllNineKeysOrTheFourOfThePlace)
{
    CMapSettings file;
    tagMessengerConfig config;
    config.notNotifyFriendPresent = true;
    config.friendsLeft = -5;
    WriteConfigSection(file, config);
    EXPECT_EQ(file.writes.size(), 9u);
    EXPECT_EQ(file.values["Config/NotNotifyFriendPresent"], "TRUE");
    EXPECT_EQ(file.values["Config/RefuseAllAddRequest"], "FALSE");
    EXPECT_EQ(file.values["Config/ChatDlgX"], "-5");
    EXPECT_EQ(file.values["Config/ChatDlgH"], "400");

    // A second, empty map, so that the nine writes above do not mix with the four of the place.
    CMapSettings place;
    WriteWindowPlace(place, config);
    // The comparison covers the order as well as the names: width, height, X, then Y.
    EXPECT_EQ(place.writes, (std::vector<std::string>{"ChatDlgW", "ChatDlgH", "ChatDlgX", "ChatDlgY"}));
}

TEST(MessengerConfig, InputFormatTakesFaceColourSizeAndEffects)
{
    tagCharFormat60 start;
    std::memset(&start, 0, sizeof start);
    start.cbSize = 60;
    start.dwMask = CHARFORMAT_STRIKEOUT | CHARFORMAT_UNDERLINE | CHARFORMAT_COLOR;
    start.bCharSet = 136;
    {
        // With no keys stored the face, size, colour and effects take their defaults. The
        // character set comes from the starting format, and the strikeout and underline bits
        // already in its mask survive.
        CMapSettings file;
        const tagCharFormat60 format = ReadInputFormat(file, start);
        EXPECT_STREQ(format.szFaceName, "宋体");
        EXPECT_EQ(format.yHeight, 210);
        EXPECT_EQ(format.crTextColor, 0u);
        EXPECT_EQ(format.dwEffects, 0u);
        EXPECT_EQ(format.dwMask, 0xE8000000u | CHARFORMAT_STRIKEOUT | CHARFORMAT_UNDERLINE);
        EXPECT_EQ(format.bCharSet, 136);
    }
    CMapSettings file;
    file.values["CHARFORMAT/name"] = std::string(40, 'f');
    file.values["CHARFORMAT/color"] = "255";
    file.values["CHARFORMAT/size"] = "300";
    file.values["CHARFORMAT/effect"] = "5";
    // Cleared so that the effect bits found in the result's mask can come only from the stored
    // effect: 5 is bold plus underline, and both bits are added to the mask.
    start.dwMask = 0;
    const tagCharFormat60 format = ReadInputFormat(file, start);
    EXPECT_EQ(std::string(format.szFaceName), std::string(31, 'f')) << "at most 31 bytes of the face";
    EXPECT_EQ(format.crTextColor, 255u);
    EXPECT_EQ(format.yHeight, 300);
    EXPECT_EQ(format.dwEffects, 5u);
    EXPECT_EQ(format.dwMask, 0xE8000000u | CHARFORMAT_BOLD | CHARFORMAT_UNDERLINE);
}

TEST(CharFormat, ToCharFormat2TakesOnlyWhatTheMaskNames)
{
    tagCharFormat60 source;
    std::memset(&source, 0, sizeof source);
    // Four bytes for the two double-byte characters and one for the closing zero.
    std::memcpy(source.szFaceName, "黑体", 5);
    source.bCharSet = 1;
    source.crTextColor = 0x123456;
    source.yHeight = 300;
    source.yOffset = 7;
    source.bPitchAndFamily = 0x31;
    source.dwEffects = CHARFORMAT_BOLD | CHARFORMAT_ITALIC | CHARFORMAT_UNDERLINE;

    tagCharFormat84 target;
    // A pattern that differs from zero and from the defaults exposes what the conversion leaves
    // unwritten: an untouched two-byte field still reads 0xABAB.
    std::memset(&target, 0xAB, sizeof target);
    // With an empty mask the source's face, character set, colour, size and offset are ignored in
    // favour of defaults, although they hold other values here. The result's mask still names
    // these fields, so the defaults count as set.
    source.dwMask = 0;
    ToCharFormat2(target, source);
    EXPECT_STREQ(target.base.szFaceName, "宋体");
    EXPECT_EQ(target.base.bCharSet, 136);
    EXPECT_EQ(target.base.crTextColor, 0u);
    EXPECT_EQ(target.base.yHeight, 260);
    EXPECT_EQ(target.base.yOffset, 0);
    EXPECT_EQ(target.base.bPitchAndFamily, 0x31) << "always the source's";
    EXPECT_EQ(target.base.dwEffects, 0u);
    EXPECT_EQ(target.base.dwMask, 0xF8000000u);
    EXPECT_EQ(target.wWeight, 0xABAB) << "fields beyond the list are not written";

    // The mask and the effects disagree on purpose. Italic is set but not named, so it is dropped;
    // strikeout is named but not set, so it stays in the mask with its effect off.
    source.dwMask = 0xF8000000u | CHARFORMAT_BOLD | CHARFORMAT_UNDERLINE | CHARFORMAT_STRIKEOUT;
    ToCharFormat2(target, source);
    EXPECT_STREQ(target.base.szFaceName, "黑体");
    EXPECT_EQ(target.base.bCharSet, 1);
    EXPECT_EQ(target.base.crTextColor, 0x123456u);
    EXPECT_EQ(target.base.yHeight, 300);
    EXPECT_EQ(target.base.yOffset, 7);
    EXPECT_EQ(target.base.dwEffects, CHARFORMAT_BOLD | CHARFORMAT_UNDERLINE) << "italic is not in the mask";
    EXPECT_EQ(target.base.dwMask, 0xF8000000u | CHARFORMAT_BOLD | CHARFORMAT_UNDERLINE | CHARFORMAT_STRIKEOUT);

    std::memset(source.szFaceName, 'x', sizeof source.szFaceName);  // a peer's face without its zero
    ToCharFormat2(target, source);
    EXPECT_EQ(std::string(target.base.szFaceName), std::string(31, 'x'));
}
