/*
 * Drives CTileRules through rounds, draws, actions and passes, then checks the hands, count
 * tables, melds, marks and pending state that result. Most cases start from a fixture that opens a
 * round for chair 0 and then set public fields directly to reach the position they need. Refused
 * calls are checked by comparing state snapshots, and counts by rebuilding them from the hand.
 * Tile codes carry the suit in the high four bits and the value in the low four, so 0x23 is cell
 * [1][3] of a table.
 */
#include "TileRules.h"
#include "TileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// A running round seen from own chair 0: it is someone's turn, nothing open yet.
class RulesRound : public ::testing::Test
{
protected:
    // StartRound leaves phase 1 with the banker, chair 1, as current seat. The two assignments
    // after it move the round into a running turn with no discard, draw or kong open; tests that
    // need another seat or state set it themselves.
    void SetUp() override
    {
        rules.ownChair = 0;
        ASSERT_TRUE(rules.StartRound(0, 80, Tiles({}), 1, CTileCode(0x41)));
        rules.phase = 2;
        rules.pendingState = 0;
    }

    void Hold(std::initializer_list<uint8_t> codes) { GiveOwnHand(rules, 0, Tiles(codes)); }
    // CellValue gives 0 for a tile without a cell, so a result of 0 means either none held or a
    // tile that is not counted.
    uint8_t Count(uint8_t tile) const { return CTileRules::CellValue(rules.counts[0], CTileCode(tile)); }
    bool Barred(uint8_t tile) const { return CTileRules::CellValue(rules.discardBarred[0], CTileCode(tile)) != 0; }

    CTileRules rules;
};
}  // namespace

// The value 4 is kNoChair, one past the last seat, so a new object has no banker, no own chair and
// nobody to move.
TEST(TileRules, ConstructionState)
{
    CTileRules rules;
    EXPECT_EQ(0x41, rules.roundWind.Get());
    EXPECT_EQ(4, rules.banker);
    EXPECT_EQ(4, rules.ownChair);
    EXPECT_EQ(4, rules.currentSeat);
    EXPECT_TRUE(rules.IsPhase(0));
    EXPECT_EQ(0u, rules.serial);
}

// Seats run downwards, for winds as for turns. With banker 2 the winds 0x41 to 0x44 fall on chairs
// 2, 1, 0 and 3, wrapping below 0, and the turn after chair 2 is chair 1.
TEST(TileRules, SeatWindsFollowTheBanker)
{
    CTileRules rules;
    rules.banker = 2;
    rules.SetSeatWinds();
    EXPECT_EQ(0x41, rules.seatWind[2].Get());
    EXPECT_EQ(0x42, rules.seatWind[1].Get());
    EXPECT_EQ(0x43, rules.seatWind[0].Get());
    EXPECT_EQ(0x44, rules.seatWind[3].Get());
    rules.currentSeat = 2;
    rules.NextSeat();
    EXPECT_EQ(1, rules.currentSeat);

    CTileRules none;
    none.SetSeatWinds();  // banker 4: no seat winds
    for (CTileCode wind : none.seatWind)
        EXPECT_EQ(0, wind.Get());
    none.NextSeat();  // nobody's turn stays nobody's
    EXPECT_EQ(4, none.currentSeat);
}

// Both chair arguments must be checked before anything is reset: a refused call has to leave the
// round in progress as it was, and the snapshot taken after a successful start shows that.
TEST(TileRules, StartRoundRefusesChairsOutOfRange)
{
    CTileRules rules;
    rules.ownChair = 1;
    ASSERT_TRUE(rules.StartRound(1, 83, Tiles({0x11, 0x12}), 3, CTileCode(0x42)));
    rules.serial = 77;
    const std::vector<uint8_t> before = StateBytes(rules);
    EXPECT_FALSE(rules.StartRound(4, 83, Tiles({0x13}), 3, CTileCode(0x41)));
    EXPECT_FALSE(rules.StartRound(1, 83, Tiles({0x13}), 4, CTileCode(0x41)));
    EXPECT_EQ(before, StateBytes(rules));
}

TEST(TileRules, StartRoundResetsTheRound)
{
    CTileRules rules;
    rules.ownChair = 1;
    rules.serial = 9;
    // Leftovers of an earlier round, spread over several chairs, show that the reset covers the
    // whole table and not just the own chair.
    rules.listening[2] = 1;
    rules.melds[3].push_back(tagTileMeld());
    rules.discards[0].Add(CTileCode(0x11));
    ASSERT_TRUE(rules.StartRound(1, 83, Tiles({0x11, 0x11, 0x47, 0x55}), 3, CTileCode(0x42)));
    EXPECT_EQ(0u, rules.serial);
    EXPECT_EQ(1, rules.GetPhase());
    EXPECT_EQ(83, rules.wallLeft);
    EXPECT_EQ(3, rules.currentSeat);
    EXPECT_EQ(3, rules.banker);
    EXPECT_EQ(0x42, rules.roundWind.Get());
    EXPECT_EQ(0x41, rules.seatWind[3].Get());
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x11, 0x47, 0x55}), Bytes(rules.hands[1]));
    EXPECT_EQ(2, CTileRules::CellValue(rules.counts[1], CTileCode(0x11)));
    // Column 0 is the row total: of 0x47 and 0x55 only the first belongs to row 4, so the total is
    // 1 although the hand holds both.
    EXPECT_EQ(1, rules.counts[1][3][0]);  // the flower is not counted
    EXPECT_EQ(0, rules.listening[2]);
    EXPECT_TRUE(rules.melds[3].empty());
    EXPECT_TRUE(rules.discards[0].IsEmpty());
}

// The banker starts with fourteen tiles and no separate draw, so a win or a concealed kong must be
// on offer directly after StartRound, while the phase is still 1 and before any StartTurn.
TEST(TileRules, BankerIsOfferedAWinOrKongOnTheDeal)
{
    const CTileList winning =
        Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x41});
    const CTileList kong = Tiles({0x11, 0x11, 0x11, 0x11, 0x13, 0x15, 0x22, 0x24, 0x26, 0x33, 0x35, 0x37, 0x41, 0x43});

    CTileRules banker;
    banker.ownChair = 2;
    ASSERT_TRUE(banker.StartRound(2, 83, winning, 2, CTileCode(0x41)));
    EXPECT_EQ(2 | 64, banker.GetActionFlags(2));
    // The last tile of the deal stands as the banker's drawn tile, so later steps that refer to a
    // drawn tile have one.
    EXPECT_EQ(0x41, banker.drawnTile[2].Get());

    CTileRules kongBanker;
    kongBanker.ownChair = 0;
    ASSERT_TRUE(kongBanker.StartRound(0, 83, kong, 0, CTileCode(0x41)));
    CTileList kongs;
    EXPECT_EQ(2 | 16, kongBanker.GetActionFlags(0));
    ASSERT_TRUE(kongBanker.FindKongTiles(0, kongs));
    EXPECT_EQ((std::vector<uint8_t>{0x11}), Bytes(kongs));

    // After the concealed kong and its replacement the banker may still win on the replacement.
    ASSERT_TRUE(kongBanker.ResolveAction(0, 16, 4, CTileCode(0x11), 5));
    // The replacement arrives without a StartTurn in between, and the banker must still be offered
    // a discard.
    ASSERT_TRUE(kongBanker.TakeDrawnTile(0, CTileCode(0x14), 82));
    EXPECT_EQ(2, kongBanker.GetActionFlags(0) & 2);

    // Another chair's client sees the banker's deal as nothing open for itself.
    CTileRules other;
    other.ownChair = 1;
    ASSERT_TRUE(other.StartRound(1, 83, winning, 2, CTileCode(0x41)));
    EXPECT_EQ(1, other.GetActionFlags(1));
}

TEST_F(RulesRound, BetweenTurnsNothingIsOffered)
{
    Hold({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x41});
    rules.currentSeat = 0;
    rules.pendingState = 4;
    // Chair 1 is the fixture's banker; a turn already counted for it puts the round past the
    // opening deal. The same winning hand then yields only pass in phase 1, but discard and win in
    // phase 2.
    rules.turnCount[1] = 1;
    rules.phase = 1;
    EXPECT_EQ(1, rules.GetActionFlags(0));
    rules.phase = 2;
    EXPECT_EQ(2 | 64, rules.GetActionFlags(0));
    // A chair out of range is answered with plain pass, not with an empty set of flags.
    EXPECT_EQ(1, rules.GetActionFlags(4));
}

// Each call counts one more turn, even when the phase is already 2. With seat 4 the call has to be
// refused before counting, because turnCount has only four entries.
TEST_F(RulesRound, StartTurnCountsTurnsOfTheCurrentSeat)
{
    rules.currentSeat = 3;
    rules.phase = 1;
    EXPECT_TRUE(rules.StartTurn());
    EXPECT_TRUE(rules.StartTurn());
    EXPECT_EQ(2, rules.turnCount[3]);
    EXPECT_EQ(2, rules.GetPhase());

    rules.currentSeat = 4;
    const std::vector<uint8_t> before = StateBytes(rules);
    EXPECT_FALSE(rules.StartTurn());
    EXPECT_EQ(before, StateBytes(rules));
}

TEST_F(RulesRound, DrawClearsOnlyTheDrawersMarks)
{
    rules.pendingState = 1;
    rules.lastTile = CTileCode(0x15);
    for (int c = 0; c < 4; ++c) {
        // The marks sit on 0x15, 0x23 and 0x37, one in each kind of table, for all four chairs.
        // They last until their own chair draws, so chair 2's draw may clear only chair 2's.
        rules.discardBarred[c][0][5] = 1;
        rules.pungPassed[c][1][3] = 1;
        rules.huPassed[c][2][7] = 1;
    }
    // Tile 0 is a draw whose face this client does not know. The wall count, the pending state and
    // the marks still change, and the open discard is closed.
    ASSERT_TRUE(rules.TakeDrawnTile(2, CTileCode(0), 70));
    EXPECT_EQ(70, rules.wallLeft);
    EXPECT_EQ(4, rules.pendingState);
    EXPECT_EQ(0, rules.lastTile.Get());
    for (int c = 0; c < 4; ++c) {
        const uint8_t expected = c == 2 ? 0 : 1;
        EXPECT_EQ(expected, rules.discardBarred[c][0][5]) << c;
        EXPECT_EQ(expected, rules.pungPassed[c][1][3]) << c;
        EXPECT_EQ(expected, rules.huPassed[c][2][7]) << c;
    }
    // Another chair's hidden tile is no tile: its drawn tile stays as it was.
    EXPECT_EQ(0, rules.drawnTile[2].Get());
    EXPECT_FALSE(rules.TakeDrawnTile(4, CTileCode(0x11), 1));
}

TEST_F(RulesRound, OwnDrawGoesToHandAndCounts)
{
    Hold({0x11, 0x12});
    ASSERT_TRUE(rules.TakeDrawnTile(0, CTileCode(0x12), 60));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x12, 0x12}), Bytes(rules.hands[0]));
    EXPECT_EQ(2, Count(0x12));
    // The row total moves with the cells: one 0x11 and two 0x12 make 3.
    EXPECT_EQ(3, rules.counts[0][0][0]);
    EXPECT_EQ(0x12, rules.drawnTile[0].Get());

    // A flower is held but never counted.
    ASSERT_TRUE(rules.TakeDrawnTile(0, CTileCode(0x56), 59));
    EXPECT_EQ(4u, rules.hands[0].count);
    EXPECT_EQ(3, rules.counts[0][0][0] + rules.counts[0][1][0] + rules.counts[0][2][0] + rules.counts[0][3][0]);
}

// A hand holds at most 14 tiles. When the list refuses the next one, the counts must not take it
// either, or the hand analysis would work on a tile that is not there; comparing with a rebuilt
// table covers every cell and row total.
TEST_F(RulesRound, FifteenthTileIsNeitherHeldNorCounted)
{
    Hold({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x41});
    ASSERT_TRUE(rules.TakeDrawnTile(0, CTileCode(0x47), 50));
    EXPECT_EQ(14u, rules.hands[0].count);
    EXPECT_EQ(0, Count(0x47));
    EXPECT_EQ(2, rules.counts[0][3][0]);
    TileCountTable rebuilt;
    CTileRules::BuildCounts(rebuilt, rules.hands[0]);
    EXPECT_EQ(0, std::memcmp(rebuilt, rules.counts[0], sizeof(rebuilt)));
}

TEST_F(RulesRound, TakeTilesStoresOnlyValidTiles)
{
    Hold({0x11});
    // 0x00, 0x4A and 0xFF are dropped. 0x52 is a flower: it is held but not counted, which leaves
    // 0x11, 0x19 and 0x27 for a total of 3. The drawn tile is the last valid one, 0x27, not the
    // last in the list.
    ASSERT_TRUE(rules.TakeTiles(0, Tiles({0x19, 0x00, 0x4A, 0x52, 0x27, 0xFF}), 40));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x19, 0x52, 0x27}), Bytes(rules.hands[0]));
    EXPECT_EQ(3, rules.counts[0][0][0] + rules.counts[0][1][0]);
    EXPECT_EQ(0x27, rules.drawnTile[0].Get());
    EXPECT_EQ(4, rules.pendingState);
    EXPECT_EQ(40, rules.wallLeft);

    const std::vector<uint8_t> before = StateBytes(rules);
    // An empty list succeeds as a no-op while chair 4 is refused; neither may alter the state.
    EXPECT_TRUE(rules.TakeTiles(0, CTileList(), 10));
    EXPECT_EQ(before, StateBytes(rules));
    EXPECT_FALSE(rules.TakeTiles(4, Tiles({0x11}), 10));
    EXPECT_EQ(before, StateBytes(rules));
}

TEST_F(RulesRound, FlowersSetAsideLeaveTheOwnHand)
{
    Hold({0x51, 0x11, 0x58, 0x12});
    ASSERT_TRUE(rules.SetAsideFlowers(0, Tiles({0x51, 0x58})));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x12}), Bytes(rules.hands[0]));
    EXPECT_EQ((std::vector<uint8_t>{0x51, 0x58}), Bytes(rules.flowers[0]));

    // Another chair's flowers are only recorded; a list that does not fit keeps what fitted.
    for (int i = 0; i < 13; ++i)
        rules.flowers[3].Add(CTileCode(0x53));
    // Thirteen flowers are already stored and the list takes 14, so 0x54 lands at index 13 and
    // 0x55 is dropped. The call still reports success.
    ASSERT_TRUE(rules.SetAsideFlowers(3, Tiles({0x54, 0x55})));
    EXPECT_EQ(14u, rules.flowers[3].count);
    EXPECT_EQ(0x54, rules.flowers[3].tiles[13].Get());
    EXPECT_FALSE(rules.SetAsideFlowers(4, Tiles({0x51})));
}

namespace {
// One row of the table test: an action by chair 0, its hand before and after, and what the action
// leaves on the table. The lists for hands are compared in order, so removing tiles must keep the
// order of the rest.
struct ActionCase
{
    const char* name;
    uint16_t code;
    uint8_t param;
    uint8_t tile;
    std::vector<uint8_t> handBefore;
    std::vector<uint8_t> handAfter;
    std::vector<uint8_t> meldTiles;  // empty: no meld appended
    uint8_t pendingAfter;
    uint8_t lastTileAfter;
    // The complete set of barred tiles: the test fails on a mark that is missing and on one that
    // is not listed.
    std::vector<uint8_t> barred;
};

CTileList ListOf(const std::vector<uint8_t>& codes)
{
    CTileList list;
    for (uint8_t code : codes)
        list.Add(CTileCode(code));
    return list;
}
}  // namespace

// The chow param tells where the claimed tile sits in the run: 1 lowest, 2 middle, 4 highest.
// Claiming 0x23 as lowest takes 0x24 and 0x25 from the hand and bars 0x26, because 0x24 0x25 0x26
// was already a run and discarding 0x26 would merely swap tiles. The claimed tile is barred too if
// another copy is still held. At the edge of a suit there is no far tile: 0x17 low would need
// value 10, and 0x13 high value 0.
TEST_F(RulesRound, ApplyActionMovesTilesAndMelds)
{
    // The discard open before each case is 0x23 from chair 3 (the current seat).
    const ActionCase cases[] = {
        {"discard of a tile held twice", 2, 0, 0x17, {0x17, 0x17, 0x31}, {0x17, 0x31}, {}, 1, 0x17, {}},
        {"chow low bars the tile three above",
         4,
         1,
         0x23,
         {0x24, 0x25, 0x26},
         {0x26},
         {0x23, 0x24, 0x25},
         0,
         0,
         {0x26}},
        {"chow low with a second claimed tile",
         4,
         1,
         0x23,
         {0x23, 0x24, 0x25, 0x26},
         {0x23, 0x26},
         {0x23, 0x24, 0x25},
         0,
         0,
         {0x23, 0x26}},
        {"chow middle", 4, 2, 0x25, {0x24, 0x26, 0x27}, {0x27}, {0x24, 0x25, 0x26}, 0, 0, {}},
        {"chow high on 3 bars nothing below", 4, 4, 0x13, {0x11, 0x12, 0x13}, {0x13}, {0x11, 0x12, 0x13}, 0, 0, {0x13}},
        {"chow high bars the tile three below",
         4,
         4,
         0x36,
         {0x33, 0x34, 0x35},
         {0x33},
         {0x34, 0x35, 0x36},
         0,
         0,
         {0x33}},
        {"chow low on 7 bars nothing above", 4, 1, 0x17, {0x18, 0x19, 0x11}, {0x11}, {0x17, 0x18, 0x19}, 0, 0, {}},
        {"chow with an unknown position", 4, 3, 0x23, {0x24, 0x25}, {0x24, 0x25}, {0, 0, 0}, 0, 0, {}},
        {"pung", 8, 0, 0x45, {0x45, 0x45, 0x45, 0x11}, {0x45, 0x11}, {0x45, 0x45, 0x45}, 0, 0, {}},
        {"exposed kong", 16, 2, 0x29, {0x29, 0x29, 0x29, 0x11}, {0x11}, {0x29, 0x29, 0x29, 0x29}, 0, 0, {}},
        {"concealed kong keeps the open state",
         16,
         4,
         0x32,
         {0x32, 0x32, 0x32, 0x32, 0x11},
         {0x11},
         {0x32, 0x32, 0x32, 0x32},
         1,
         0x23,
         {}},
        {"added kong opens the tile to robbing", 16, 1, 0x32, {0x32, 0x11}, {0x11}, {}, 2, 0x32, {}},
        {"kong of an unknown kind", 16, 8, 0x32, {0x32, 0x32, 0x32, 0x32}, {0x32, 0x32, 0x32, 0x32}, {}, 1, 0x23, {}},
        {"pass", 1, 0, 0, {0x11}, {0x11}, {}, 1, 0x23, {}},
        {"hu", 64, 0, 0x23, {0x11}, {0x11}, {}, 1, 0x23, {}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one object, so everything an action may change and the checks read is
        // set again. Without clearing, an earlier meld would break the size check and old marks
        // would count as barred.
        rules.currentSeat = 3;
        rules.pendingState = 1;
        rules.lastTile = CTileCode(0x23);
        rules.melds[0].clear();
        std::memset(rules.discardBarred, 0, sizeof(rules.discardBarred));
        GiveOwnHand(rules, 0, ListOf(c.handBefore));

        ASSERT_TRUE(rules.ApplyAction(0, c.code, c.param, CTileCode(c.tile)));
        EXPECT_EQ(c.handAfter, Bytes(rules.hands[0]));
        TileCountTable rebuilt;
        CTileRules::BuildCounts(rebuilt, rules.hands[0]);
        EXPECT_EQ(0, std::memcmp(rebuilt, rules.counts[0], sizeof(rebuilt))) << "counts follow the hand";
        // An empty list means no meld at all. The chow with param 3 lists three zeros instead: a
        // meld is added, but its tiles stay blank and nothing leaves the hand.
        if (c.meldTiles.empty()) {
            EXPECT_TRUE(rules.melds[0].empty());
        } else {
            ASSERT_EQ(1u, rules.melds[0].size());
            const tagTileMeld& meld = rules.melds[0].front();
            EXPECT_EQ(c.code, meld.kind);
            EXPECT_EQ(c.param, meld.param);
            EXPECT_EQ(c.tile, meld.key.Get());
            // The meld stores the current seat, here the chair whose discard is open, and not the
            // chair that acted.
            EXPECT_EQ(3, meld.chair);
            // Slots beyond the listed tiles must be 0, such as the fourth slot of a chow or pung.
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(i < c.meldTiles.size() ? c.meldTiles[i] : 0, meld.tiles[i].Get()) << i;
        }
        EXPECT_EQ(c.pendingAfter, rules.pendingState);
        EXPECT_EQ(c.lastTileAfter, rules.lastTile.Get());
        for (int suit = 1; suit <= 4; ++suit) {
            for (int v = 1; v <= 9; ++v) {
                // Builds the code from suit and value, for example 2 and 6 give 0x26. Codes 0x48
                // and 0x49 have no cell and read as not barred.
                const uint8_t tile = static_cast<uint8_t>(suit << 4 | v);
                const bool expected = std::find(c.barred.begin(), c.barred.end(), tile) != c.barred.end();
                EXPECT_EQ(expected, Barred(tile)) << std::hex << int(tile);
            }
        }
    }
}

// Code 128 is kNone, 3 is pass and discard combined, and 32 is not an action code. Actions come
// one at a time, so a combination is refused like an unknown code, and nothing may change.
TEST_F(RulesRound, ApplyActionRefusesBadChairsAndCodes)
{
    Hold({0x11, 0x12});
    const std::vector<uint8_t> before = StateBytes(rules);
    EXPECT_FALSE(rules.ApplyAction(4, 2, 0, CTileCode(0x11)));
    EXPECT_FALSE(rules.ApplyAction(0, 128, 0, CTileCode(0x11)));
    EXPECT_FALSE(rules.ApplyAction(0, 3, 0, CTileCode(0x11)));
    EXPECT_FALSE(rules.ApplyAction(0, 32, 0, CTileCode(0x11)));
    EXPECT_EQ(before, StateBytes(rules));
}

// Only the own hand is known tile by tile. A move by chair 2 adds to that chair's melds, and chair
// 0 keeps its tiles even though it holds the very ones the chow needs.
TEST_F(RulesRound, AnotherChairsMoveLeavesTheOwnHand)
{
    Hold({0x23, 0x24, 0x25});
    rules.currentSeat = 1;
    ASSERT_TRUE(rules.ApplyAction(2, 4, 1, CTileCode(0x23)));
    EXPECT_EQ(3u, rules.hands[0].count);
    ASSERT_EQ(1u, rules.melds[2].size());
    EXPECT_EQ(1, rules.melds[2].front().chair);
}

// A false result does not mean the serial stood still: kNone returns false yet moves it to 11. A
// chair out of range or an unknown code leaves it alone.
TEST_F(RulesRound, ResolveActionTakesTheSerialOfKnownCodesOnly)
{
    ASSERT_TRUE(rules.ResolveAction(2, 1, 0, CTileCode(), 10));
    EXPECT_EQ(10u, rules.serial);
    EXPECT_FALSE(rules.ResolveAction(2, 128, 0, CTileCode(), 11));
    EXPECT_EQ(11u, rules.serial);
    EXPECT_FALSE(rules.ResolveAction(5, 1, 0, CTileCode(), 12));
    EXPECT_FALSE(rules.ResolveAction(2, 3, 0, CTileCode(), 13));
    EXPECT_EQ(11u, rules.serial);
}

// The pass files 0x19 under the seat that discarded it and moves the turn from 3 to 2 in phase 1.
// The pending state and last tile deliberately stay as they are; the next draw is what clears
// them.
TEST_F(RulesRound, PassLeavesTheDiscardOnTheTable)
{
    rules.currentSeat = 3;
    ASSERT_TRUE(rules.ResolveAction(3, 2, 0, CTileCode(0x19), 20));
    EXPECT_EQ(1, rules.pendingState);
    ASSERT_TRUE(rules.ResolveAction(3, 1, 0, CTileCode(), 21));
    EXPECT_EQ((std::vector<uint8_t>{0x19}), Bytes(rules.discards[3]));
    EXPECT_EQ(2, rules.currentSeat);
    EXPECT_EQ(1, rules.GetPhase());
    EXPECT_EQ(1, rules.pendingState);
    EXPECT_EQ(0x19, rules.lastTile.Get());
}

TEST_F(RulesRound, PassCompletesAnAddedKongThatNobodyRobbed)
{
    tagTileMeld pung;
    pung.kind = 8;
    pung.key = CTileCode(0x33);
    pung.chair = 2;
    pung.tiles[0] = pung.tiles[1] = pung.tiles[2] = CTileCode(0x33);
    tagTileMeld other = pung;
    other.key = CTileCode(0x44);
    // A pung with another key goes first, so the pass has to find the one to upgrade by key and
    // not by position.
    rules.melds[1].push_back(other);
    rules.melds[1].push_back(pung);
    rules.currentSeat = 1;
    // Announcing the added kong only opens the tile to a win by others. The pung becomes a kong,
    // with param 2 and a fourth tile, on the pass that follows.
    ASSERT_TRUE(rules.ResolveAction(1, 16, 1, CTileCode(0x33), 30));
    EXPECT_EQ(2, rules.pendingState);
    EXPECT_EQ(2, rules.GetPhase()) << "the kong is not complete yet";
    ASSERT_TRUE(rules.ResolveAction(1, 1, 0, CTileCode(), 31));
    const tagTileMeld& kong = rules.melds[1].back();
    EXPECT_EQ(16, kong.kind);
    EXPECT_EQ(2, kong.param);
    EXPECT_EQ(0x33, kong.tiles[3].Get());
    EXPECT_EQ(8, rules.melds[1].front().kind);
    EXPECT_EQ(0, rules.pendingState);
    EXPECT_EQ(0, rules.lastTile.Get());
    EXPECT_EQ(1, rules.GetPhase());

    // Without a matching pung only the open state closes.
    rules.phase = 2;
    ASSERT_TRUE(rules.ResolveAction(1, 16, 1, CTileCode(0x15), 32));
    ASSERT_TRUE(rules.ResolveAction(1, 1, 0, CTileCode(), 33));
    // The last meld is still the finished 0x33 kong; the announced 0x15 found no pung, so no meld
    // was touched and none was added.
    EXPECT_EQ(16, rules.melds[1].back().kind);
    EXPECT_EQ(0, rules.pendingState);
}

TEST_F(RulesRound, PassWithNothingOrADrawOpenChangesNothingMore)
{
    for (uint8_t pending : {0, 4}) {
        rules.pendingState = pending;
        rules.currentSeat = 2;
        rules.phase = 2;
        const std::vector<uint8_t> before = StateBytes(rules);
        // Passing the present serial back in keeps the serial from changing, so any difference in
        // the snapshot would come from the pass itself.
        ASSERT_TRUE(rules.ResolveAction(2, 1, 0, CTileCode(), rules.serial));
        EXPECT_EQ(before, StateBytes(rules)) << int(pending);
    }
}

// Both kongs return the phase to 1, but they differ in what stays open: the concealed one keeps
// the drawn state 4, while the exposed one uses up the discard and closes it to 0. They take four
// and three tiles from the hand, which empties it.
TEST_F(RulesRound, CompletedKongsEndTheTurn)
{
    Hold({0x32, 0x32, 0x32, 0x32, 0x29, 0x29, 0x29});
    rules.currentSeat = 0;
    rules.pendingState = 4;
    ASSERT_TRUE(rules.ResolveAction(0, 16, 4, CTileCode(0x32), 40));
    EXPECT_EQ(1, rules.GetPhase());
    EXPECT_EQ(4, rules.pendingState);
    rules.phase = 2;
    rules.currentSeat = 3;
    rules.pendingState = 1;
    rules.lastTile = CTileCode(0x29);
    ASSERT_TRUE(rules.ResolveAction(0, 16, 2, CTileCode(0x29), 41));
    EXPECT_EQ(1, rules.GetPhase());
    EXPECT_EQ(0, rules.pendingState);
    EXPECT_TRUE(rules.hands[0].IsEmpty());
}

TEST_F(RulesRound, PassedPungIsNotOfferedAgainUntilTheNextDraw)
{
    Hold({0x33, 0x33, 0x11, 0x15});
    rules.currentSeat = 2;
    ASSERT_TRUE(rules.ResolveAction(2, 2, 0, CTileCode(0x33), 50));
    EXPECT_TRUE(rules.CanPung(0));
    ASSERT_TRUE(rules.ResolveAction(2, 1, 0, CTileCode(), 51));
    // The pass names chair 2, yet the mark belongs to chair 0, which could have claimed the tile.
    // 0x33 is row 2, column 3.
    EXPECT_EQ(1, rules.pungPassed[0][2][3]);
    // The same tile discarded again by the next chair is not offered.
    rules.currentSeat = 1;
    rules.phase = 2;
    ASSERT_TRUE(rules.ResolveAction(1, 2, 0, CTileCode(0x33), 52));
    EXPECT_FALSE(rules.CanPung(0));
    // Chair 0's own draw lifts the mark; the next three lines then put the same tile on the table
    // again.
    ASSERT_TRUE(rules.TakeDrawnTile(0, CTileCode(0x19), 40));
    rules.currentSeat = 3;
    rules.lastTile = CTileCode(0x33);
    rules.pendingState = 1;
    EXPECT_TRUE(rules.CanPung(0));
}

TEST_F(RulesRound, PassedWinIsMarkedOnTheOpenOrDrawnTile)
{
    // Waiting on 0x19 with 0x11 0x12 0x13 ... pair 0x45.
    Hold({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x17, 0x18, 0x45, 0x45});
    rules.currentSeat = 3;
    ASSERT_TRUE(rules.ResolveAction(3, 2, 0, CTileCode(0x19), 60));
    EXPECT_TRUE(rules.CanHu(0));
    ASSERT_TRUE(rules.ResolveAction(3, 1, 0, CTileCode(), 61));
    // 0x19 completes 0x17 0x18, so letting it go marks row 0, column 9. The same tile from chair 2
    // is then no win until chair 0 draws again.
    EXPECT_EQ(1, rules.huPassed[0][0][9]);
    rules.currentSeat = 2;
    rules.phase = 2;
    ASSERT_TRUE(rules.ResolveAction(2, 2, 0, CTileCode(0x19), 62));
    EXPECT_FALSE(rules.CanHu(0));

    // A self-drawn win let go is marked on the drawn tile.
    CTileRules drawn;
    GiveOwnHand(drawn, 1, Tiles({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x17, 0x18, 0x45, 0x45}));
    drawn.phase = 2;
    drawn.currentSeat = 1;
    // 0x16 completes the run with 0x17 and 0x18. No discard is open after a draw, so the mark has
    // to fall on the drawn tile, row 0, column 6, and CanHu turns false for the same hand.
    ASSERT_TRUE(drawn.TakeDrawnTile(1, CTileCode(0x16), 30));
    EXPECT_TRUE(drawn.CanHu(1));
    ASSERT_TRUE(drawn.ResolveAction(1, 1, 0, CTileCode(), 63));
    EXPECT_EQ(1, drawn.huPassed[1][0][6]);
    EXPECT_FALSE(drawn.CanHu(1));
}

// The hand waits with 0x37 0x38 for 0x39, which chair 2 adds to a kong. The tile can be won while
// the pending state is 2.
TEST_F(RulesRound, AnAddedKongCanBeRobbed)
{
    Hold({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x37, 0x38, 0x45, 0x45});
    rules.currentSeat = 2;
    ASSERT_TRUE(rules.ResolveAction(2, 16, 1, CTileCode(0x39), 70));
    EXPECT_EQ(2, rules.pendingState);
    const uint16_t flags = rules.GetActionFlags(0);
    EXPECT_EQ(64, flags & 64);
    EXPECT_EQ(0, flags & (4 | 8)) << "an added kong is no discard to chow or pung";
    // The win resolves without touching the table; the round end follows.
    const std::vector<uint8_t> before = StateBytes(rules);
    // The serial is again 70, the one already stored, so the snapshots can match exactly.
    ASSERT_TRUE(rules.ResolveAction(0, 64, 0, CTileCode(0x39), 70));
    EXPECT_EQ(before, StateBytes(rules));
}

TEST_F(RulesRound, ReplaceMeldsReplacesTheChairsList)
{
    rules.melds[2].push_back(tagTileMeld());
    rules.melds[2].push_back(tagTileMeld());
    tagTileMeld pung;
    pung.kind = 8;
    pung.key = CTileCode(0x41);
    ASSERT_TRUE(rules.ReplaceMelds(2, &pung, 1));
    ASSERT_EQ(1u, rules.melds[2].size());
    EXPECT_EQ(0x41, rules.melds[2].front().key.Get());
    // A null list with a count of 0 is the valid way to clear a chair's melds.
    ASSERT_TRUE(rules.ReplaceMelds(2, nullptr, 0));
    EXPECT_TRUE(rules.melds[2].empty());
    EXPECT_FALSE(rules.ReplaceMelds(4, &pung, 1));
}

TEST(TileRules, TablesHaveNoCellForFlowersOrBadTiles)
{
    TileCountTable table;
    // Filling the table with 9 makes a wrong read visible: a tile without a cell must give 0,
    // never a neighbour's 9.
    std::memset(table, 9, sizeof(table));
    // Value 0 must not reach column 0, which holds the row total. Row 4 ends at value 7, so 0x48
    // has no cell even though the array has a column 8.
    for (uint8_t tile : {0x00, 0x10, 0x1A, 0x1F, 0x48, 0x4F, 0x51, 0x55, 0x58, 0x59, 0x61, 0xF3}) {
        EXPECT_EQ(nullptr, CTileRules::Cell(table, CTileCode(tile))) << std::hex << int(tile);
        EXPECT_EQ(0, CTileRules::CellValue(table, CTileCode(tile))) << std::hex << int(tile);
    }
    TileCountTable copy;
    std::memcpy(copy, table, sizeof(copy));
    for (uint8_t tile : {0x51, 0x58, 0x5F, 0x65}) {
        CTileRules::AddToCounts(table, CTileCode(tile));
        CTileRules::RemoveFromCounts(table, CTileCode(tile));
    }
    EXPECT_EQ(0, std::memcmp(copy, table, sizeof(copy)));

    // Marks for a flower land nowhere: the next chair's tables stay clean.
    CTileRules rules;
    GiveOwnHand(rules, 0, Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41}));
    rules.phase = 2;
    rules.currentSeat = 0;
    rules.pendingState = 4;
    rules.drawnTile[0] = CTileCode(0x58);
    // Thirteen tiles were given with a single 0x41; raising its count to 2 completes the pair
    // while the drawn tile is a flower. Cell and row total have to change together.
    rules.counts[0][3][1] = 2;
    rules.counts[0][3][0] = 2;
    ASSERT_TRUE(rules.CanHu(0));
    ASSERT_TRUE(rules.ResolveAction(0, 1, 0, CTileCode(), 1));
    for (int c = 1; c < 4; ++c) {
        TileCountTable zero = {};
        // Indexed directly, 0x58 would be row 4, column 8, which is past the chair's four rows and
        // inside the next chair's table.
        EXPECT_EQ(0, std::memcmp(zero, rules.huPassed[c], sizeof(zero))) << c;
    }
    EXPECT_FALSE(rules.IsDiscardBarred(0, CTileCode(0x55)));
}

TEST_F(RulesRound, NobodysTurnIndexesNothing)
{
    // The server may name nobody (4) as the next chair; nothing may then be written for chair 4.
    rules.melds[3].push_back(tagTileMeld());
    rules.currentSeat = 4;
    rules.pendingState = 1;
    rules.lastTile = CTileCode(0x15);
    const std::vector<uint8_t> before = StateBytes(rules);
    ASSERT_TRUE(rules.ResolveAction(1, 1, 0, CTileCode(), rules.serial));
    EXPECT_EQ(before.size(), StateBytes(rules).size());
    for (const CTileList& list : rules.discards)
        EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(4, rules.currentSeat);
    EXPECT_EQ(1u, rules.melds[3].size());
    // Counting down from seat 4 would arrive at chair 3, so without a check of the seat chair 3
    // would look like the next to move and could be offered a chow.
    EXPECT_EQ(0, rules.CanChow(3));

    rules.pendingState = 2;
    ASSERT_TRUE(rules.ResolveAction(1, 1, 0, CTileCode(), rules.serial));
    EXPECT_EQ(0, rules.pendingState);
    // With nobody to move there is no chair whose pung could be upgraded: the open kong closes,
    // and the meld planted at chair 3 keeps kind 0.
    EXPECT_EQ(0, rules.melds[3].front().kind);
    EXPECT_FALSE(rules.StartTurn());
}
