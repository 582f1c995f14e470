/*
 * Checks the friends window's geometry and the level arithmetic as plain calculations, with no
 * window needed. The layout tests open groups in an accordion and compare the rectangles computed
 * from it, then map points to hit codes and hit codes to sizing commands and cursors. The level
 * tests go from experience to a level, and from a level to a row of icons that has to fit a limit.
 */
#include <gtest/gtest.h>

#include "FriendsLayout.h"
#include "Level.h"

TEST(FriendsLayout, HeadersFollowTheOpenGroup)
{
    EXPECT_EQ(ListHeight(400), 212);
    tagAccordion accordion;
    OpenGroup(accordion, GROUP_FRIENDS);
    tagFriendsLayout layout = ComputeFriendsLayout(250, 400, accordion);
    // Each header is 18 high, so the open friends list starts at 97 + 18 = 115. Its 212 push the
    // strangers header to 327, and the blacklist header follows at 327 + 18 = 345.
    EXPECT_EQ(layout.headers[GROUP_FRIENDS].top, 97);
    EXPECT_EQ(layout.headers[GROUP_STRANGERS].top, 327);
    EXPECT_EQ(layout.headers[GROUP_BLACKLIST].top, 345);
    EXPECT_EQ(layout.headers[GROUP_FRIENDS].left, 8);
    // The width of 250 less a margin of 8 on either side.
    EXPECT_EQ(layout.headers[GROUP_FRIENDS].Width(), 234);
    EXPECT_EQ(layout.headers[GROUP_FRIENDS].Height(), 18);
    EXPECT_EQ(layout.lists[GROUP_FRIENDS].top, 115);
    EXPECT_EQ(layout.lists[GROUP_FRIENDS].Height(), 212);
    // A hidden list already has the place it takes when opened. With nothing open above it, the
    // strangers header is at 115 and its list at 133, and the blacklist's list starts 18 further
    // down.
    EXPECT_EQ(layout.lists[GROUP_STRANGERS].top, 133);
    EXPECT_EQ(layout.lists[GROUP_BLACKLIST].top, 151);
    EXPECT_TRUE(layout.listShown[GROUP_FRIENDS]);
    EXPECT_FALSE(layout.listShown[GROUP_STRANGERS]);
    EXPECT_FALSE(layout.listShown[GROUP_BLACKLIST]);
    EXPECT_EQ(layout.hideButtonX, 225);
    EXPECT_EQ(layout.settingsButtonX, 205);

    // Opening a group moves the headers by L, whatever was open before.
    struct Step
    {
        FriendsGroup open;
        int strangersTop, blacklistTop;
        FriendsGroup shown;
    };
    // Starting from the open friends group, the six steps go through every change from one group
    // to another. The same accordion is kept throughout, so an error left by one step would show
    // in the next.
    const Step steps[] = {
        {GROUP_BLACKLIST, 115, 133, GROUP_BLACKLIST}, {GROUP_FRIENDS, 327, 345, GROUP_FRIENDS},
        {GROUP_STRANGERS, 115, 345, GROUP_STRANGERS}, {GROUP_BLACKLIST, 115, 133, GROUP_BLACKLIST},
        {GROUP_STRANGERS, 115, 345, GROUP_STRANGERS}, {GROUP_FRIENDS, 327, 345, GROUP_FRIENDS},
    };
    for (const Step& step : steps) {
        OpenGroup(accordion, step.open);
        layout = ComputeFriendsLayout(250, 400, accordion);
        EXPECT_EQ(layout.headers[GROUP_STRANGERS].top, step.strangersTop) << "after opening " << step.open;
        EXPECT_EQ(layout.headers[GROUP_BLACKLIST].top, step.blacklistTop) << "after opening " << step.open;
        for (int group = 0; group < kGroupCount; ++group)
            EXPECT_EQ(layout.listShown[group], group == step.shown) << "group " << group << " after " << step.open;
    }
}

TEST(FriendsLayout, HitTestFindsCornersEdgesAndClient)
{
    const tagLayoutRect window{100, 50, 350, 450};
    struct Case
    {
        int x, y, hit;
    };
    // An edge is 3 pixels deep: y 447 is the bottom edge of 450, 446 is client. Corners reach 10
    // pixels both ways, so (110, 60) is a corner, while (111, 53) is only the top and (100, 61)
    // only the left.
    const Case cases[] = {
        {102, 100, HIT_LEFT},   {105, 100, HIT_CLIENT},  {348, 100, HIT_RIGHT},      {345, 100, HIT_CLIENT},
        {200, 52, HIT_TOP},     {200, 448, HIT_BOTTOM},  {200, 446, HIT_CLIENT},     {200, 447, HIT_BOTTOM},
        {110, 60, HIT_TOPLEFT}, {340, 60, HIT_TOPRIGHT}, {110, 440, HIT_BOTTOMLEFT}, {340, 440, HIT_BOTTOMRIGHT},
        {111, 53, HIT_TOP},     {100, 61, HIT_LEFT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendsHitTest(c.x, c.y, window), c.hit) << c.x << "," << c.y;
}

TEST(FriendsLayout, SizingCodesGiveTheirCommandAndCursor)
{
    // The commands are SC_SIZE, 0xF000, plus the edge number 1 to 8. Opposite corners share a
    // diagonal cursor, and a hit that does not size gives 0 and the arrow.
    const struct
    {
        int hit;
        unsigned command;
        SizingCursor cursor;
    } cases[] = {
        {HIT_LEFT, 0xF001, CURSOR_WEST_EAST},
        {HIT_RIGHT, 0xF002, CURSOR_WEST_EAST},
        {HIT_TOP, 0xF003, CURSOR_NORTH_SOUTH},
        {HIT_TOPLEFT, 0xF004, CURSOR_NORTHWEST_SOUTHEAST},
        {HIT_TOPRIGHT, 0xF005, CURSOR_NORTHEAST_SOUTHWEST},
        {HIT_BOTTOM, 0xF006, CURSOR_NORTH_SOUTH},
        {HIT_BOTTOMLEFT, 0xF007, CURSOR_NORTHEAST_SOUTHWEST},
        {HIT_BOTTOMRIGHT, 0xF008, CURSOR_NORTHWEST_SOUTHEAST},
        {HIT_CLIENT, 0, CURSOR_ARROW},
        {2, 0, CURSOR_ARROW},  // the caption
        {18, 0, CURSOR_ARROW},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeCommandOfHit(c.hit), c.command) << c.hit;
        EXPECT_EQ(CursorOfHit(c.hit), c.cursor) << c.hit;
    }
}

TEST(Level, ComesFromTheSquareRootWithoutOverflow)
{
    // The level is the whole part of the root of experience + 4, less 1: 12 gives 4 - 1 = 3, and
    // 11 still gives 2. For 0xFFFFFFFF the sum exceeds 32 bits and the root is 65536; a wrapped
    // sum would be 3.
    const struct
    {
        uint32_t experience;
        int level;
    } cases[] = {
        {0, 1},
        {4, 1},
        {5, 2},
        {11, 2},
        {12, 3},
        {21, 4},
        {480, 21},
        {2147483647u, 46339},
        {0x80000000u, 46339},
        {0xFFFFFFFBu, 65534},
        {0xFFFFFFFFu, 65535},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelOfExperience(c.experience), c.level) << c.experience;
    // Every perfect square minus 4 starts a level.
    for (uint64_t root = 3; root < 65536; root += 997) {
        // With root 3 this is 5, which gives level 2, while 4 gives 1. Keeping root below 65536
        // lets the value fit in 32 bits.
        const uint32_t first = static_cast<uint32_t>(root * root - 4);
        EXPECT_EQ(LevelOfExperience(first), static_cast<int>(root) - 1) << first;
        EXPECT_EQ(LevelOfExperience(first - 1), static_cast<int>(root) - 2) << first - 1;
    }
}

TEST(Level, IconRowIsSixteensThenFoursThenOnesWithinTheLimit)
{
    // Widths in the order sixteen, four, one.
    const int widths[3] = {14, 12, 12};
    EXPECT_TRUE(LevelIconRow(0, 0, widths, 1000).empty());
    // 21 is 16 + 4 + 1, so there is one icon of each kind, each starting where the last one ends:
    // 96, 96 + 14 = 110, 110 + 12 = 122.
    const std::vector<tagLevelIcon> row = LevelIconRow(21, 96, widths, 1000);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].kind, LEVEL_ICON_SIXTEEN);
    EXPECT_EQ(row[0].x, 96);
    EXPECT_EQ(row[1].kind, LEVEL_ICON_FOUR);
    EXPECT_EQ(row[1].x, 110);
    EXPECT_EQ(row[2].kind, LEVEL_ICON_ONE);
    EXPECT_EQ(row[2].x, 122);

    const std::vector<tagLevelIcon> many = LevelIconRow(39, 0, widths, 1000);  // 2 + 1 + 3
    ASSERT_EQ(many.size(), 6u);
    EXPECT_EQ(many[5].x, 14 + 14 + 12 + 12 + 12);

    // The highest level fills the row up to its limit and no further.
    const std::vector<tagLevelIcon> highest = LevelIconRow(65535, 100, widths, 240);
    // The tenth icon starts at 100 + 9 * 14 = 226 and ends exactly at 240, which is still allowed;
    // an eleventh would pass the limit.
    ASSERT_EQ(highest.size(), 10u);
    EXPECT_LE(highest.back().x + 14, 240);
}
