/*
 * Pins the small value types and tables below the engine: tile codes, the fourteen-slot list and
 * its wire image, the packed action record and the fan lookups. The cases concentrate on range
 * edges, full or overstated lists and bytes that remain after a removal, since callers meet these
 * in received data.
 */
#include "FanTable.h"
#include "TileRecords.h"
#include "TileRules.h"
#include "TileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TileCode, MakeJoinsSuitAndValue)
{
    // The suit goes in the high nibble and the value in the low one, so 4 and 1 give 0x41.
    EXPECT_EQ(0x41, CTileCode::Make(4, 1).Get());
    EXPECT_EQ(0x58, CTileCode::Make(5, 8).Get());
    // Only the low nibble of the value is kept.
    EXPECT_EQ(0x13, CTileCode::Make(1, 0x13).Get());
    EXPECT_EQ(0, CTileCode().Get());
    EXPECT_EQ(1, CTileCode(0x22) == CTileCode::Make(2, 2));
    EXPECT_EQ(0, CTileCode(0x22) == CTileCode(0x23));
}

TEST(TileCode, ValidityAndFlowerGroups)
{
    struct Case
    {
        uint8_t tile;
        bool valid;
        int group;
    };
    // The rows sit on the range edges: 0x19 is valid and 0x1A is not, 0x47 is valid and 0x48 is
    // not. Flowers split after the fourth, with 0x54 in group 0 and 0x55 in group 1; a tile that
    // is no flower gives -1.
    const Case cases[] = {
        {0x00, false, -1}, {0x10, false, -1}, {0x11, true, -1},  {0x19, true, -1},  {0x1A, false, -1},
        {0x29, true, -1},  {0x39, true, -1},  {0x3A, false, -1}, {0x41, true, -1},  {0x45, true, -1},
        {0x47, true, -1},  {0x48, false, -1}, {0x50, false, -1}, {0x51, true, 0},   {0x54, true, 0},
        {0x55, true, 1},   {0x58, true, 1},   {0x59, false, -1}, {0x61, false, -1}, {0xFF, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.valid, CTileRules::IsValidTile(CTileCode(c.tile))) << std::hex << int(c.tile);
        EXPECT_EQ(c.group, CTileRules::GetFlowerGroup(CTileCode(c.tile))) << std::hex << int(c.tile);
    }
}

TEST(TileCode, DisplayCodeRoundTripsAndKeepsZero)
{
    struct Case
    {
        uint8_t wire;
        uint8_t display;
    };
    // A display code is the wire code less 0x10, so 0x35 becomes 0x25. Zero is the exception and
    // maps to itself; plain subtraction in a byte would turn it into 0xF0.
    const Case cases[] = {{0x11, 0x01}, {0x29, 0x19}, {0x35, 0x25}, {0x47, 0x37}, {0x51, 0x41}, {0x58, 0x48}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.display, CTileCode::ToDisplay(c.wire)) << std::hex << int(c.wire);
        EXPECT_EQ(c.wire, CTileCode::FromDisplay(c.display)) << std::hex << int(c.display);
    }
}

TEST(TileList, AddStopsAtFourteen)
{
    CTileList list;
    // ASSERT stops the test at the first failure, since the checks below need a full list.
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(list.Add(CTileCode(0x11)));
    EXPECT_FALSE(list.Add(CTileCode(0x12)));
    EXPECT_EQ(14u, list.count);
    EXPECT_EQ(0x11, list.tiles[13].Get());
}

TEST(TileList, RemoveTakesFirstCopyOnly)
{
    // The tile 0x22 stands at places 1 and 3. Removing the first closes the gap, so the second
    // copy moves to place 2 and keeps its order.
    CTileList list = Tiles({0x11, 0x22, 0x33, 0x22, 0x44});
    EXPECT_TRUE(list.Remove(CTileCode(0x22)));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x33, 0x22, 0x44}), Bytes(list));
    // The slot that was last keeps its byte.
    EXPECT_EQ(0x44, list.tiles[4].Get());

    const std::vector<uint8_t> before = Bytes(list);
    EXPECT_FALSE(list.Remove(CTileCode(0x55)));
    EXPECT_EQ(before, Bytes(list));
}

TEST(TileList, WalksAtMostFourteenSlotsWhateverTheCount)
{
    CTileList list = Tiles({0x11, 0x12});
    list.count = 200;  // as a received list might claim
    EXPECT_FALSE(list.Find(9, 3));
    EXPECT_TRUE(list.Remove(CTileCode(0x12)));
    // The overstated count is cut to the fourteen slots before the removal takes one off, which
    // gives 13 and not 199.
    EXPECT_EQ(13u, list.count);
    CTileList target;
    EXPECT_TRUE(target.Append(Tiles({0x21})));
    CTileList huge;
    huge.count = 1000;
    EXPECT_FALSE(target.Append(huge));
    // The target held one tile, so thirteen of the claimed thousand fit; the false above reports
    // that the rest was dropped.
    EXPECT_EQ(14u, target.count);
}

TEST(TileList, FindMatchesValueWithinSuitOrAnySuit)
{
    const CTileList dragon = Tiles({0x45});
    const CTileList flower = Tiles({0x55});
    // The value comes first and the suit second, and suit 0 stands for any suit. That is why 0x45
    // and 0x55 both answer to (5, 0), while (5, 4) asks for suit 4 alone.
    EXPECT_TRUE(dragon.Find(5, 0));
    EXPECT_TRUE(flower.Find(5, 0));
    EXPECT_FALSE(dragon.Find(5, 1));
    EXPECT_TRUE(dragon.Find(5, 4));
    // Value 0 is what a default tile code holds, yet an empty list has no tile to match it.
    EXPECT_FALSE(CTileList().Find(0, 0));
}

TEST(TileList, AppendKeepsWhatFits)
{
    CTileList list;
    for (int i = 0; i < 12; ++i)
        list.Add(CTileCode(0x31));
    // Twelve tiles leave two places: 0x41 and 0x42 go in, 0x43 is dropped, and false reports the
    // loss.
    EXPECT_FALSE(list.Append(Tiles({0x41, 0x42, 0x43})));
    EXPECT_EQ(14u, list.count);
    EXPECT_EQ(0x42, list.tiles[13].Get());
    // The list is full, but appending nothing drops nothing and so succeeds.
    EXPECT_TRUE(list.Append(CTileList()));

    // Source and target are the same object, so the number of tiles to copy must not grow along
    // with the count.
    CTileList self = Tiles({0x11, 0x12});
    EXPECT_TRUE(self.Append(self));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x12, 0x11, 0x12}), Bytes(self));
}

TEST(TileList, CopyTakesAllSlots)
{
    CTileList list = Tiles({0x11, 0x12, 0x13});
    // Clear leaves the slot bytes in place, and the copy takes them along, so 0x12 is still in
    // slot 1 of an empty list.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    CTileList copy(list);
    EXPECT_EQ(0x12, copy.tiles[1].Get());
}

TEST(TileListImage, HeaderBytesAreIgnored)
{
    tagTileListImage image = {};
    image.count = 2;
    image.tiles[0] = 0x11;
    image.tiles[1] = 0x47;
    const CTileList plain = image.ToList();
    image.header = 0xDEADBEEF;
    const CTileList withHeader = image.ToList();
    EXPECT_EQ(Bytes(plain), Bytes(withHeader));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x47}), Bytes(withHeader));

    const tagTileListImage back = tagTileListImage::FromList(withHeader);
    EXPECT_EQ(2u, back.count);
    EXPECT_EQ(0x47, back.tiles[1]);
}

TEST(TileAction, PackedLayout)
{
    const tagTileAction action = MakeTileAction(TILE_ACT_KONG, 4, 0x01020304, 0x35);
    uint8_t bytes[8];
    std::memcpy(bytes, &action, sizeof(bytes));
    // The code takes two bytes, low byte first (16, 0), then comes the parameter 4, the serial
    // again low byte first, and the tile in byte 7. Padding anywhere would shift these bytes.
    const uint8_t expected[8] = {16, 0, 4, 0x04, 0x03, 0x02, 0x01, 0x35};
    EXPECT_EQ(0, std::memcmp(expected, bytes, sizeof(bytes)));
}

TEST(FanTable, EntriesAndGuardedLookups)
{
    struct Case
    {
        int fan;
        int tai;
        const char* name;
    };
    // The rows for 20 and -1 lie just outside the fans and must read as zero and an empty name.
    // Fan 7 has a name but also scores zero.
    const Case cases[] = {
        {0, 0, ""},         {1, 4, "天胡"},   {2, 1, "地胡"},   {3, 4, "海底捞月"}, {4, 4, "清一色"},  {5, 2, "混一色"},
        {6, 2, "杠上开花"}, {7, 0, "抢杠胡"}, {8, 2, "碰碰和"}, {9, 1, "对倒"},     {10, 1, "边张"},   {11, 1, "坎张"},
        {12, 1, "单钓将"},  {13, 1, "排胡"},  {14, 1, "自摸"},  {15, 1, "圈风刻"},  {16, 1, "坐风刻"}, {17, 1, "中3个"},
        {18, 1, "發3个"},   {19, 1, "白3个"}, {20, 0, ""},      {-1, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tai, FanTai(c.fan)) << c.fan;
        // Wrapped in a string so that the text is compared and not an address.
        EXPECT_EQ(std::string(c.name), FanName(c.fan)) << c.fan;
    }
    // 發 (traditional) in GBK is B0 6C; the simplified 发 would be B7 A2.
    const std::string fa = FanName(18);
    ASSERT_GE(fa.size(), 2u);
    EXPECT_EQ(0xB0, static_cast<uint8_t>(fa[0]));
    EXPECT_EQ(0x6C, static_cast<uint8_t>(fa[1]));
    // The robbing-the-kong fan adds nothing however often it is scored.
    EXPECT_EQ(0, 5 * FanTai(7));
}

TEST(FanTable, ScoreRecordReadsZeroOutsideTheFans)
{
    tagTileScoreRecord record;
    // With each byte set to 0x7F, a zero can come only from the index guard and not from the
    // record's memory.
    std::memset(&record, 0x7F, sizeof(record));
    EXPECT_EQ(0x7F, record.FanFlag(0));
    EXPECT_EQ(0x7F, record.FanFlag(19));
    EXPECT_EQ(0, record.FanFlag(20));
    EXPECT_EQ(0, record.FanFlag(-1));
    EXPECT_EQ(0, record.FanMultiplier(20));
    EXPECT_EQ(0, record.FanMultiplier(-1));
    record.fanMultipliers[3] = -2;
    // A multiplier may be negative, and the accessor keeps the sign.
    EXPECT_EQ(-2, record.FanMultiplier(3));
}
