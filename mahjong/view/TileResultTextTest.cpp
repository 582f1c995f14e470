/*
 * Checks BuildResultPage by looking up texts at exact pixel positions, so a change to the grid,
 * the row order or the spacing shows up here. The fixture supplies a zeroed record, four names, a
 * banker and a current seat; each test then sets the end kind, winners and fans it needs. The
 * cases cover a self-drawn win, two winners sharing a total, and rounds that end without a win.
 */
#include "TileResultText.h"

#include "TileRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tileview;

namespace {

// Each name is two characters, four bytes in GBK, which the expected 4 * 6 spacing below relies
// on.
const char kNames[4][32] = {"东家", "南家", "西家", "北家"};

class ResultPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zeroing clears every winner, fan flag and score, so a test lists only what differs from
        // zero.
        std::memset(&record, 0, sizeof record);
        input.record = &record;
        input.names = kNames;
        input.banker = 1;
        input.currentSeat = 3;
        input.averageCharWidth = 6;
    }
    // The text at (x, y), or "<none>".
    std::string At(const ResultPage& page, int x, int y, bool right = false) const
    {
        // The alignment is part of the key, since a fan's label and its value share one point; the
        // first match wins.
        for (const ResultText& t : page.texts)
            if (t.x == x && t.y == y && t.alignRight == right)
                return t.text;
        return "<none>";
    }
    // Sets the flag as well as the multiplier, because a fan without its flag is skipped whatever
    // its multiplier.
    void Fan(int chair, int fan, int multiplier)
    {
        record.scores[chair].fanFlags[fan] = 1;
        record.scores[chair].fanMultipliers[fan] = static_cast<int8_t>(multiplier);
    }

    tagTileRoundResult record;
    ResultInput input;
};

}  // namespace

// The name is in cell 0, the fan in cell 3 and the flowers in cell 4; rounding 5 up to 6 puts the
// total at y = 166 + 2 * 16 = 198, with 1 + 3 = 4.
TEST_F(ResultPageTest, SelfDrawnWinnerShowsFanFlowersTotalAndNoDiscarder)
{
    record.endKind = TILE_END_WON;
    record.winningTile = 0x15;  // characters 5 on the wire
    record.winner[2] = 1;
    Fan(2, 14, 1);  // 自摸, 1 台
    input.flowerTai[2] = 3;
    record.finalScore[0] = -5;
    record.finalScore[2] = 12;
    const ResultPage page = BuildResultPage(input);
    EXPECT_TRUE(page.showWinningTile);
    EXPECT_EQ(page.winningTile, 0x05);
    EXPECT_EQ(At(page, 203, 60), "南家") << "banker name";
    EXPECT_EQ(At(page, 100, 152), "西家");
    EXPECT_EQ(At(page, 35, 166), "西家") << "name row";
    EXPECT_EQ(At(page, 35, 182), "    自摸");
    EXPECT_EQ(At(page, 35, 182, true), "1台");
    EXPECT_EQ(At(page, 135, 182), "    花牌");
    EXPECT_EQ(At(page, 135, 182, true), "3台");
    EXPECT_EQ(At(page, 35, 198), "总计得分：4台");
    EXPECT_EQ(At(page, 100, 317), "<none>") << "a self-drawn win names no discarder";
    EXPECT_EQ(At(page, 310, 373), "-5");
    // Zero carries a plus sign, like a positive score.
    EXPECT_EQ(At(page, 310, 388), "+0");
    EXPECT_EQ(At(page, 310, 403), "+12");
    EXPECT_EQ(At(page, 275, 418), "得分：");
    EXPECT_TRUE(page.banner.empty());
}

// The first block ends at cell 5 and rounds to 6, so the second name is at y 198, its fan in cell
// 9 at y 214, and the total in cell 12 at y 230. The total is -2 + 2, with no flowers.
TEST_F(ResultPageTest, TwoWinnersShareOneTotalAndNegativeMultiplierLowersIt)
{
    record.endKind = TILE_END_WON;
    record.winner[0] = 1;
    record.winner[3] = 1;
    Fan(0, 5, -1);  // 混一色 worth 2: -2 台
    Fan(3, 8, 1);   // 碰碰和 2 台
    const ResultPage page = BuildResultPage(input);
    EXPECT_EQ(At(page, 100, 152), "东家");
    EXPECT_EQ(At(page, 100 + 4 * 6 + 10, 152), "北家") << "second winner further right by its predecessor's width";
    EXPECT_EQ(At(page, 35, 182, true), "-2台");
    EXPECT_EQ(At(page, 35, 198), "北家") << "the second block starts a new row";
    EXPECT_EQ(At(page, 35, 214, true), "2台");
    EXPECT_EQ(At(page, 35, 230), "总计得分：0台");
    EXPECT_EQ(At(page, 100, 317), "北家") << "discarder line names the current seat";
}

TEST_F(ResultPageTest, DrawnAbandonedAndUnknownEnds)
{
    const struct
    {
        uint8_t kind;
        const char* banner;
        int x;
    } cases[] = {{TILE_END_DRAWN, "流局", 165}, {TILE_END_LEFT, "用户强退了", 135}, {3, "", 0}};
    for (const auto& c : cases) {
        record.endKind = c.kind;
        // A winner is marked even though none of these kinds is a win, to show that the end kind
        // alone suppresses names and scores.
        record.winner[1] = 1;
        const ResultPage page = BuildResultPage(input);
        EXPECT_EQ(page.banner, c.banner) << "kind " << int{c.kind};
        EXPECT_EQ(page.bannerX, c.x);
        EXPECT_TRUE(page.texts.empty()) << "kind " << int{c.kind} << " shows no names or scores";
        EXPECT_FALSE(page.showWinningTile);
    }
}
