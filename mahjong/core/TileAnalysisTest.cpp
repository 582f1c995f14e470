/*
 * Exercises the hand analysis of CTileRules: which claims a chair may make, when a hand wins,
 * which discards or kongs leave it ready, and how flowers score. Table puts the rules object into
 * the middle of a turn, and the tests then query it, often overwriting a public field between two
 * queries so that one condition changes at a time. Many tests walk an array of named cases, whose
 * name is printed on failure. Lists preloaded with 0x99 show whether a search replaced its output
 * or left it alone, and chair 4 stands for a chair out of range.
 */
#include "TileRules.h"
#include "TileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// An engine in a turn: chair `discarder` has just discarded `open` (0: nothing open, the
// current chair has just drawn instead).
CTileRules Table(uint8_t own, const CTileList& hand, uint8_t discarder, uint8_t open)
{
    // The two turn situations differ in pendingState: 1 goes with an open discard, 4 with a tile
    // just drawn. Tests needing another state, such as 2 for an added kong, overwrite it
    // afterwards.
    CTileRules rules;
    GiveOwnHand(rules, own, hand);
    rules.phase = 2;
    rules.currentSeat = discarder;
    rules.lastTile = CTileCode(open);
    rules.pendingState = open != 0 ? 1 : 4;
    return rules;
}

// Fills in the kind, key and first three tiles; the fourth tile, param and chair keep their zero
// defaults.
tagTileMeld Pung(uint8_t tile)
{
    tagTileMeld meld;
    meld.kind = 8;
    meld.key = CTileCode(tile);
    meld.tiles[0] = meld.tiles[1] = meld.tiles[2] = CTileCode(tile);
    return meld;
}

// Thirteen tiles: pung of 0x11, chow 0x12-0x14, pung of 0x22, chow 0x33-0x35 and a lone 0x41. A
// second 0x41 completes the pair, which is why the cases below use it as the winning tile.
const CTileList kReadyOnEast = Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41});
}  // namespace

// The result is a bit mask of the places the open tile can take in a chow: 1 lowest, 2 middle, 4
// highest. Only the chair next in turn may chow, and turns run downwards here: chair 2 follows
// discarder 3, and chair 0 follows discarder 1.
TEST(TileAnalysis, ChowPositions)
{
    struct Case
    {
        const char* name;
        uint8_t own;
        uint8_t discarder;
        CTileList hand;
        uint8_t open;
        uint8_t expected;
    };
    // Worked example, "low and middle": for an open 0x25, holding 0x26 and 0x27 makes it lowest
    // (1) and holding 0x24 and 0x26 makes it middle (2). Highest would need 0x23 and 0x24, and
    // 0x23 is not held, so the mask is 3.
    const Case cases[] = {
        {"next chair after the discarder", 2, 3, Tiles({0x25, 0x26}), 0x24, 1},
        {"not the next chair", 1, 3, Tiles({0x25, 0x26}), 0x24, 0},
        {"the discarder itself", 3, 3, Tiles({0x25, 0x26}), 0x24, 0},
        {"low and middle", 2, 3, Tiles({0x24, 0x25, 0x26, 0x27}), 0x25, 1 | 2},
        {"middle and high", 2, 3, Tiles({0x24, 0x25, 0x26, 0x27}), 0x26, 2 | 4},
        {"all three", 0, 1, Tiles({0x13, 0x14, 0x16, 0x17}), 0x15, 1 | 2 | 4},
        {"one is only lowest", 0, 1, Tiles({0x12, 0x13, 0x19}), 0x11, 1},
        {"nine is only highest", 0, 1, Tiles({0x37, 0x38, 0x31}), 0x39, 4},
        {"honours never chow", 0, 1, Tiles({0x46, 0x47, 0x44, 0x43}), 0x45, 0},
        {"flowers never chow", 0, 1, Tiles({0x52, 0x53}), 0x51, 0},
        {"nobody discarded", 0, 4, Tiles({0x25, 0x26}), 0x24, 0},
    };
    for (const Case& c : cases) {
        const CTileRules rules = Table(c.own, c.hand, c.discarder, c.open);
        EXPECT_EQ(c.expected, rules.CanChow(c.own)) << c.name;
    }

    CTileRules addedKong = Table(2, Tiles({0x25, 0x26}), 3, 0x24);
    addedKong.pendingState = 2;
    EXPECT_EQ(0, addedKong.CanChow(2)) << "a tile open to robbing is no discard";
    EXPECT_EQ(0, addedKong.CanChow(4));
}

// Starts from a position where the pung is allowed, then breaks one condition at a time and
// restores it before the next, so each refusal has a single cause.
TEST(TileAnalysis, PungNeedsTwoAndAnOpenDiscard)
{
    CTileRules rules = Table(0, Tiles({0x33, 0x33, 0x11}), 2, 0x33);
    EXPECT_TRUE(rules.CanPung(0));
    rules.currentSeat = 0;
    EXPECT_FALSE(rules.CanPung(0)) << "its own discard";
    rules.currentSeat = 2;
    // Passed pungs are indexed by chair, suit less one, and value, so 0x33 for chair 0 sits at
    // [0][2][3].
    rules.pungPassed[0][2][3] = 1;
    EXPECT_FALSE(rules.CanPung(0)) << "let go before";
    rules.pungPassed[0][2][3] = 0;
    rules.pendingState = 2;
    EXPECT_FALSE(rules.CanPung(0)) << "an added kong";
    EXPECT_FALSE(Table(0, Tiles({0x33, 0x11}), 2, 0x33).CanPung(0));
    EXPECT_FALSE(rules.CanPung(4));
}

// The kind depends on how many copies are in hand: four give 4, three give 2, one gives 1, and two
// or none give 0. No meld is set up here, so kind 1 does not show that a matching pung is exposed;
// that match is tested with FindKongTiles.
TEST(TileAnalysis, KongKindFollowsTheNumberHeld)
{
    const CTileRules rules = Table(0, Tiles({0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x33, 0x33, 0x45}), 0, 0);
    EXPECT_EQ(4, rules.GetKongKind(0, CTileCode(0x11)));
    EXPECT_EQ(2, rules.GetKongKind(0, CTileCode(0x22)));
    EXPECT_EQ(0, rules.GetKongKind(0, CTileCode(0x33)));
    EXPECT_EQ(1, rules.GetKongKind(0, CTileCode(0x45)));
    EXPECT_EQ(0, rules.GetKongKind(0, CTileCode(0x19)));
    EXPECT_EQ(0, rules.GetKongKind(4, CTileCode(0x11)));
}

TEST(TileAnalysis, KongTilesOfTheCurrentChair)
{
    CTileRules rules = Table(1, Tiles({0x45, 0x45, 0x45, 0x45, 0x19, 0x12, 0x12, 0x12, 0x12, 0x33, 0x27}), 1, 0);
    // The exposed pungs are pushed out of tile order on purpose of the check below: concealed
    // fours come first in ascending order (0x12 before 0x45, though the hand lists 0x45 first),
    // then added kongs in the order of the melds (0x27 before 0x19). The lone 0x33 has no pung and
    // is left out.
    rules.melds[1].push_back(Pung(0x27));
    rules.melds[1].push_back(Pung(0x36));  // no fourth tile held
    rules.melds[1].push_back(Pung(0x19));
    CTileList out = Tiles({0x99});
    ASSERT_TRUE(rules.FindKongTiles(1, out));
    EXPECT_EQ((std::vector<uint8_t>{0x12, 0x45, 0x27, 0x19}), Bytes(out));

    // With a tile open the current chair looks at nothing.
    rules.lastTile = CTileCode(0x33);
    // For a valid chair the list is emptied even when nothing is found; an invalid chair, tested
    // next, leaves it as it was.
    EXPECT_FALSE(rules.FindKongTiles(1, out));
    EXPECT_TRUE(out.IsEmpty());

    CTileList untouched = Tiles({0x99});
    EXPECT_FALSE(rules.FindKongTiles(4, untouched));
    EXPECT_EQ((std::vector<uint8_t>{0x99}), Bytes(untouched));
}

// Chair 3 has discarded, so chair 0 can only claim. Its four 0x31 must not be offered, and with
// two 0x29 instead of three there is no kong at all.
TEST(TileAnalysis, KongTilesOfAnotherChairLookOnlyAtTheOpenTile)
{
    const CTileRules rules = Table(0, Tiles({0x29, 0x29, 0x29, 0x31, 0x31, 0x31, 0x31}), 3, 0x29);
    CTileList out;
    ASSERT_TRUE(rules.FindKongTiles(0, out));
    EXPECT_EQ((std::vector<uint8_t>{0x29}), Bytes(out));
    const CTileRules two = Table(0, Tiles({0x29, 0x29, 0x31, 0x31, 0x31, 0x31}), 3, 0x29);
    EXPECT_FALSE(two.FindKongTiles(0, out));
}

// The expected flags add up from 1 when the chair has no discard to make, 2 when it has just drawn
// and must discard, 4 chow, 8 pung, 16 kong and 64 win.
TEST(TileAnalysis, ActionFlagsForEachChair)
{
    struct Case
    {
        const char* name;
        uint8_t own;
        uint8_t discarder;
        CTileList hand;
        uint8_t open;
        uint16_t expected;
    };
    // Built so that an open 0x16 allows everything at once: three copies held give pung and kong,
    // 0x17 and 0x18 give a chow, and the win reads 0x16 x3, 0x16-0x18, 0x21-0x23, 0x31-0x33 and
    // the pair 0x45.
    const CTileList pungChowKongHu =
        Tiles({0x16, 0x16, 0x16, 0x17, 0x18, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x45, 0x45});
    const Case cases[] = {
        {"current chair, just drew", 0, 0, Tiles({0x11, 0x12, 0x13, 0x15, 0x19}), 0, 2},
        {"current chair, own discard open", 0, 0, kReadyOnEast, 0x41, 1},
        {"current chair, kong in hand", 0, 0, Tiles({0x11, 0x11, 0x11, 0x11, 0x12}), 0, 2 | 16},
        {"current chair, winning draw", 0, 0,
         Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x41}), 0, 2 | 64},
        {"other chair, nothing open", 0, 3, kReadyOnEast, 0, 1},
        {"other chair, nothing to claim", 0, 3, kReadyOnEast, 0x29, 1},
        {"other chair, win on the discard", 0, 3, kReadyOnEast, 0x41, 1 | 64},
        {"next chair: chow, pung, kong and win", 0, 1, pungChowKongHu, 0x16, 1 | 4 | 8 | 16 | 64},
        {"not next: pung, kong and win", 0, 2, pungChowKongHu, 0x16, 1 | 8 | 16 | 64},
        {"chair out of range", 4, 3, kReadyOnEast, 0x41, 1},
    };
    for (const Case& c : cases) {
        // Chair 4 cannot be given a hand, so that case deals to chair 0 and then asks about chair
        // 4.
        const CTileRules rules = Table(c.own < 4 ? c.own : 0, c.hand, c.discarder, c.open);
        EXPECT_EQ(c.expected, rules.GetActionFlags(c.own)) << c.name;
    }
}

// A winning hand is a number of melds plus one pair, 3k + 2 tiles without flowers. Short hands
// stand for a chair whose other melds are already exposed.
TEST(TileAnalysis, WinningHands)
{
    struct Case
    {
        const char* name;
        CTileList hand;
        uint8_t open;  // 0: the last tile of hand was drawn
        bool wins;
    };
    // The nine gates case shows the split with the open tile added: 0x31 x3, 0x32-0x34, pair 0x35,
    // 0x36-0x38, 0x39 x3, which is 14 tiles.
    const Case cases[] = {
        {"pair of east drawn",
         Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x41}), 0, true},
        {"south drawn instead",
         Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x42}), 0, false},
        {"on a discard", kReadyOnEast, 0x41, true},
        {"two would-be pairs in two suits",
         Tiles({0x11, 0x11, 0x21, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x45}), 0, false},
        {"honours never chow", Tiles({0x41, 0x42, 0x43, 0x11, 0x11}), 0, false},
        {"pungs of honours", Tiles({0x45, 0x45, 0x45, 0x47, 0x47}), 0, true},
        {"pung tried first but chows needed", Tiles({0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x14, 0x14}),
         0, true},
        {"pure nine gates on a middle tile",
         Tiles({0x31, 0x31, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x39, 0x39}), 0x35, true},
        {"one tile short of a meld", Tiles({0x11, 0x12, 0x14, 0x15, 0x16, 0x45, 0x45, 0x22}), 0, false},
        {"flowers are ignored", Tiles({0x51, 0x12, 0x13, 0x14, 0x58, 0x29, 0x29}), 0, true},
        {"single pair after melds are exposed", Tiles({0x47, 0x47}), 0, true},
    };
    for (const Case& c : cases) {
        const CTileRules rules = Table(0, c.hand, c.open != 0 ? 3 : 0, c.open);
        EXPECT_EQ(c.wins, rules.CanHu(0)) << c.name;
    }

    // Nothing drawn and nothing open: no win to test.
    CTileRules idle = Table(0, Tiles({0x47, 0x47}), 0, 0);
    // The same pair wins in the last case above, so the refusal comes from the pending state
    // alone.
    idle.pendingState = 0;
    EXPECT_FALSE(idle.CanHu(0));
    EXPECT_FALSE(idle.CanHu(4));
}

// The search may take tiles out of the count table while it tries melds, but must put them back
// whatever the outcome; callers can then reuse one table. The byte comparisons after each call
// hold it to that.
TEST(TileAnalysis, SplittingIntoMeldsLeavesTheTableAsItWas)
{
    struct Case
    {
        CTileList tiles;
        bool splits;
    };
    // In the 0x27-0x29 case the chow uses one 0x29 and the other three form a pung. No tiles at
    // all count as split, since nothing is left over.
    const Case cases[] = {
        {Tiles({0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13}), true},
        {Tiles({0x11, 0x12, 0x13, 0x11, 0x12, 0x13, 0x11, 0x12, 0x13}), true},
        {Tiles({0x41, 0x42, 0x43}), false},
        {Tiles({0x27, 0x28, 0x29, 0x29, 0x29, 0x29}), true},
        {Tiles({0x31, 0x32, 0x34}), false},
        {Tiles({}), true},
    };
    CTileRules rules;
    for (const Case& c : cases) {
        TileCountTable table;
        CTileRules::BuildCounts(table, c.tiles);
        TileCountTable copy;
        std::memcpy(copy, table, sizeof(copy));
        EXPECT_EQ(c.splits, rules.SplitHand(0, table)) << ::testing::PrintToString(Bytes(c.tiles));
        EXPECT_EQ(0, std::memcmp(copy, table, sizeof(copy)));
        // Each case keeps to one suit, so checking that suit alone must agree with checking the
        // whole hand. The empty case has no first tile to ask and uses suit 1.
        const int suit = c.tiles.IsEmpty() ? 1 : c.tiles.tiles[0].Suit();
        EXPECT_EQ(c.splits, rules.CanFormMelds(0, suit, table));
        EXPECT_EQ(0, std::memcmp(copy, table, sizeof(copy)));
    }
    // Empty counts split for a valid chair, as shown above, so false here can only come from chair
    // 4.
    TileCountTable table = {};
    EXPECT_FALSE(rules.SplitHand(4, table));
    EXPECT_FALSE(rules.CanFormMelds(4, 1, table));
}

TEST(TileAnalysis, ListenDiscards)
{
    // Dropping either single honour waits on the other one; nothing else keeps the hand ready.
    const CTileRules rules =
        Table(0, Tiles({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x22, 0x22, 0x22, 0x33, 0x34, 0x35, 0x41, 0x47}), 0, 0);
    CTileList out = Tiles({0x99});
    ASSERT_TRUE(rules.FindListenDiscards(0, out));
    EXPECT_EQ((std::vector<uint8_t>{0x41, 0x47}), Bytes(out));

    // A hand of 3k + 1 tiles awaits no discard; out is left alone.
    CTileList untouched = Tiles({0x99});
    EXPECT_FALSE(Table(0, kReadyOnEast, 0, 0).FindListenDiscards(0, untouched));
    EXPECT_EQ((std::vector<uint8_t>{0x99}), Bytes(untouched));
    EXPECT_FALSE(rules.FindListenDiscards(4, untouched));

    // A passed win does not matter for listening.
    CTileRules passed = rules;
    std::memset(passed.huPassed, 1, sizeof(passed.huPassed));
    ASSERT_TRUE(passed.FindListenDiscards(0, out));
    EXPECT_EQ(2u, out.count);

    // A run of five beside three melds: dropping a melded circle breaks the circles row.
    const CTileRules sides =
        Table(0, Tiles({0x11, 0x12, 0x13, 0x14, 0x15, 0x29, 0x29, 0x29, 0x33, 0x34, 0x35, 0x46, 0x46, 0x46}), 0, 0);
    // Dropping 0x12 leaves 0x11 beside 0x13-0x15, waiting on 0x11. Dropping 0x29 leaves it as the
    // pair, and 0x11-0x15 waits on 0x13 or 0x16. Dropping 0x13 leaves two broken pairs of
    // neighbours, which one tile cannot mend, so it is missing from the result.
    ASSERT_TRUE(sides.FindListenDiscards(0, out));
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x12, 0x14, 0x15, 0x29, 0x46}), Bytes(out));

    const CTileRules scattered =
        Table(0, Tiles({0x11, 0x14, 0x17, 0x22, 0x25, 0x28, 0x33, 0x36, 0x39, 0x41, 0x42, 0x43, 0x44, 0x45}), 0, 0);
    EXPECT_FALSE(scattered.FindListenDiscards(0, out));
    EXPECT_TRUE(out.IsEmpty());
}

// A kong is listed only if the hand left after setting its tiles aside is ready. The sections
// cover a concealed kong (four tiles leave), an added one (one leaves) and an exposed one (three
// leave); each successful case keeps seven tiles, 3k + 1.
TEST(TileAnalysis, ListenKongs)
{
    // Ready on 0x19 / 0x16 with 0x12 x4 in hand: kong of 0x12 leaves 0x17 0x18 + 0x45 pair... ready.
    CTileRules rules = Table(0, Tiles({0x12, 0x12, 0x12, 0x12, 0x17, 0x18, 0x45, 0x45, 0x33, 0x33, 0x33}), 0, 0);
    CTileList out = Tiles({0x99});
    ASSERT_TRUE(rules.FindListenKongs(0, out));
    EXPECT_EQ((std::vector<uint8_t>{0x12}), Bytes(out));

    // Without the four 0x13 the rest waits on nothing.
    CTileRules broken = Table(0, Tiles({0x13, 0x13, 0x13, 0x13, 0x16, 0x18, 0x33, 0x35, 0x45, 0x45, 0x45}), 0, 0);
    // The remainder 0x16 0x18, 0x33 0x35 and 0x45 x3 has two gaps, and a single tile can fill only
    // one.
    EXPECT_FALSE(broken.FindListenKongs(0, out));
    EXPECT_TRUE(out.IsEmpty());

    // An added kong on an exposed pung whose fourth tile is held.
    CTileRules added = Table(0, Tiles({0x27, 0x11, 0x12, 0x13, 0x45, 0x45, 0x31, 0x32}), 0, 0);
    added.melds[0].push_back(Pung(0x27));
    // Without 0x27 the hand keeps 0x11-0x13, the pair 0x45 and 0x31 0x32, which waits on 0x33.
    ASSERT_TRUE(added.FindListenKongs(0, out));
    EXPECT_EQ((std::vector<uint8_t>{0x27}), Bytes(out));

    // An exposed kong on another chair's discard.
    CTileRules exposed = Table(0, Tiles({0x39, 0x39, 0x39, 0x21, 0x22, 0x23, 0x41, 0x41, 0x15, 0x16}), 2, 0x39);
    ASSERT_TRUE(exposed.FindListenKongs(0, out));
    EXPECT_EQ((std::vector<uint8_t>{0x39}), Bytes(out));

    // No kong: out untouched.
    CTileList untouched = Tiles({0x99});
    EXPECT_FALSE(Table(0, kReadyOnEast, 0, 0).FindListenKongs(0, untouched));
    EXPECT_EQ((std::vector<uint8_t>{0x99}), Bytes(untouched));
    EXPECT_FALSE(rules.FindListenKongs(4, untouched));

    // A hand whose size does not fit a kong stops the search.
    CTileRules odd = Table(0, Tiles({0x12, 0x12, 0x12, 0x12, 0x17, 0x18, 0x45, 0x45, 0x33, 0x33}), 0, 0);
    // Ten tiles less four leave six, which is not 3k + 1.
    EXPECT_FALSE(odd.FindListenKongs(0, out));
}

TEST(TileAnalysis, BarredDiscards)
{
    CTileRules rules = Table(0, Tiles({0x23, 0x26, 0x31}), 0, 0);
    // Indexed by chair, suit less one, and value: these two entries bar 0x23 and 0x26.
    rules.discardBarred[0][1][3] = 1;
    rules.discardBarred[0][1][6] = 1;
    EXPECT_TRUE(rules.IsDiscardBarred(0, CTileCode(0x23)));
    EXPECT_FALSE(rules.IsDiscardBarred(0, CTileCode(0x31)));
    EXPECT_TRUE(rules.IsDiscardBarred(0, CTileCode(0x00)));
    EXPECT_TRUE(rules.IsDiscardBarred(4, CTileCode(0x31)));
    EXPECT_FALSE(rules.CanDiscard(0, CTileCode(0x23))) << "0x31 is free to go";
    EXPECT_TRUE(rules.CanDiscard(0, CTileCode(0x31)));
    EXPECT_FALSE(rules.CanDiscard(0, CTileCode(0x1A)));
    EXPECT_FALSE(rules.CanDiscard(4, CTileCode(0x31)));

    // With nothing but barred tiles in hand the bar is lifted, otherwise the chair would have no
    // legal discard.
    rules.hands[0] = Tiles({0x23, 0x26, 0x23});
    EXPECT_TRUE(rules.CanDiscard(0, CTileCode(0x23))) << "every tile held is barred";
}

// A whole group, 0x51-0x54 or 0x55-0x58, is worth 2. In a group that is not whole, the chair's own
// flower is worth 1; its number matches the seat wind, so east (0x41) owns 0x51 and 0x55. Example:
// 0x51-0x55 for east gives 2 + 1 = 3.
TEST(TileAnalysis, FlowerTai)
{
    struct Case
    {
        const char* name;
        CTileList flowers;
        uint8_t seatWind;
        int tai;
    };
    const Case cases[] = {
        {"first group", Tiles({0x51, 0x52, 0x53, 0x54}), 0x43, 2},
        {"first group and own second-group flower", Tiles({0x51, 0x52, 0x53, 0x54, 0x55}), 0x41, 3},
        {"both own flowers of east", Tiles({0x51, 0x55}), 0x41, 2},
        {"all eight", Tiles({0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58}), 0x42, 4},
        {"both groups are eight", Tiles({0x55, 0x56, 0x57, 0x58, 0x54, 0x53, 0x52, 0x51}), 0x44, 4},
        {"none", Tiles({}), 0x41, 0},
        {"south's flowers for east", Tiles({0x52, 0x56}), 0x41, 0},
        {"own flower inside a whole group counts once", Tiles({0x55, 0x56, 0x57, 0x58}), 0x41, 2},
        {"no seat wind", Tiles({0x51, 0x55}), 0x00, 0},
        {"only flower codes count", Tiles({0x51, 0x52, 0x53, 0x11, 0x41, 0x59, 0x50, 0x00}), 0x41, 1},
        {"a duplicate breaks a group", Tiles({0x51, 0x51, 0x52, 0x53, 0x54}), 0x42, 1},
    };
    for (const Case& c : cases) {
        CTileRules rules;
        rules.flowers[1] = c.flowers;
        rules.seatWind[1] = CTileCode(c.seatWind);
        EXPECT_EQ(c.tai, rules.CountFlowerTai(1)) << c.name;
    }
    EXPECT_EQ(0, CTileRules().CountFlowerTai(4));
}
