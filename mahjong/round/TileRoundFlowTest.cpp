// Whole rounds as scripts of server records, with what the client sends, shows and says.

#include "RoundTestSupport.h"

namespace {
// Own chair 0 (view seat 2); chair 1, the banker, sits at view seat 3, chair 2 at 0, chair 3 at 1.
// Wire codes: characters 0x11-0x19, bamboo 0x21-, circles 0x31-, honours 0x41-0x47, flowers 0x51-.
const std::initializer_list<uint8_t> kWaitEastOrRed = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31,
                                                       0x32, 0x33, 0x41, 0x41, 0x45, 0x45};
// Three reds and a lone east: only a second east completes this hand, while the hand above wins on
// either of its two pairs.
const std::initializer_list<uint8_t> kWaitEast = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31,
                                                  0x32, 0x33, 0x45, 0x45, 0x45, 0x41};

// Adds the opening moves that most scripts share. Tiles go in as wire codes and come out in the
// log as display codes, sixteen lower: 0x45 is logged as 35 and 0x11 as 01.
class RoundFlowTest : public RoundTest
{
protected:
    // Deal with chair 1 as banker, its first turn, its discard and everybody's pass.
    void DealAndBankerDiscards(std::initializer_list<uint8_t> hand, uint8_t bankerDiscard = 0x19)
    {
        // Leaves the own chair next to draw with serial 3 used up, so scripts that go on from here
        // normally start at serial 4 or later.
        ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, hand)));
        ASSERT_TRUE(Turn());
        // The arguments are chair, action, parameter, tile, next chair and serial.
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, bankerDiscard, 1, 2)));
        // The pass names chair 0 as next, which hands the turn to the own chair.
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_PASS, 0, 0, 0, 3)));
    }
    // Another chair draws, turns, discards and everybody passes.
    void OtherPlays(uint8_t chair, uint8_t tile, uint32_t serial)
    {
        // The draw record carries the wall count left after the draw, hence one less than the
        // current count.
        ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(chair, tile, round.WallCount() - 1, serial)));
        ASSERT_TRUE(Turn());
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(chair, TILE_ACT_DISCARD, 0, tile, chair, serial + 1)));
        // The turn runs downwards through the chairs: 1, 0, 3, 2 and back to 1, so the chair after
        // 0 is (0 + 3) % 4 = 3. One call uses three serials, from serial to serial + 2.
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(chair, TILE_ACT_PASS, 0, 0, (chair + 3) % 4, serial + 2)));
    }
};

// Follows one round from the deal to the result. The own hand completes on the banker's first
// discard, so the win, the open hand and the discard row must all agree on that one tile.
TEST_F(RoundFlowTest, PlainRoundWonByADiscard)
{
    ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed)));
    ExpectInOrder({"hide result", "start button off", "hover on", "banker 1", "wall 2 31,0,36", "wall 1 0,22,36",
                   "hidden 3 13 drawn", "own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 00",
                   "send 105 code=128 param=0 serial=0 tile=00", "flash", "clock 2001 chair=1 20", "sound GAME_START"});

    // Code 128 is the answer that claims nothing. The client gives it to each record that leaves
    // it no decision.
    ASSERT_TRUE(Turn());
    ExpectInOrder({"hidden 3 drawn on", "send 105 code=128 param=0 serial=0 tile=00", "clock 2001 chair=1 20"});

    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x45, 1, 7)));
    // Mask 40 is 32 for hu plus 8 for pung: the red completes the hand and also matches its pair.
    ExpectInOrder({"tilevoice 1 35", "kill 2001", "last discard 3 35", "hidden 3 drawn off", "discard row 3 + 35",
                   "flash", "clock 202 chair=0 10", "offer 35 mask 40 kongs []", "prompts 0 0"});
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected no answer while hu is open";

    // The answer must carry serial 7, the serial of the discard it replies to. Its code 64 is not
    // the offer's bit 32: offers and answers number hu differently.
    Press(CTileRound::kPanelHu);
    ExpectInOrder({"hide actions", "kill 202", "send 105 code=64 param=0 serial=7 tile=00"});

    // Next chair 4 lies outside 0 to 3, so no chair is on turn after the win.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_HU, 0, 0x45, 4, 8)));
    ExpectInOrder({"hide actions"});

    tagTileRoundResult result = ResultRecord(TILE_END_WON, {1, 0, 0, 0});
    // The record holds only thirteen tiles. OnRoundEnd has to add the winning red, which is why
    // three 35s are expected below.
    result.hands[0] = ListImage(kWaitEastOrRed);
    result.finalScore[0] = 24;
    result.finalScore[1] = -24;
    result.baseScore[0] = 24;
    // -24 travels as 4294967272. Read back as signed it equals the final score, so chair 1 gets no
    // extra chat line.
    result.baseScore[1] = static_cast<uint32_t>(-24);
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    ExpectInOrder({"kill 2001",
                   "kill 202",
                   "kill 2002",
                   "kill idle",
                   "clear frame values",
                   "hide actions",
                   "hover off",
                   "result kind 0 won",
                   "shown 2 [01 02 03 11 12 13 21 22 23 31 31 35 35 35]",
                   "discard row 3 -",
                   "voice 0 GAME_HU_CHI",
                   "start button on",
                   "chat ff 本局战果统计如下：",
                   "chat ff east        \t+24",
                   "chat ff south       \t-24",
                   "chat ff west        \t+0",
                   "chat ff north       \t+0",
                   "scores 24 -24 0 0",
                   "score history",
                   "banker 65535",
                   "wall 0 0,0,0",
                   "idle 300000"});
    // One heading and one line for each of the four chairs.
    EXPECT_EQ(Lines("chat").size(), 5u) << "got " << Dump() << "expected no double-experience line";
    EXPECT_EQ(round.Rules().GetPhase(), 0);
}

// The own hand wins on its own draw, so no discard is claimed and the final hand already holds the
// winning tile.
TEST_F(RoundFlowTest, SelfDrawnWin)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    // The red arrives as the current tile and stays apart from the thirteen sorted ones.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, 0x45, 90, 5)));
    ExpectInOrder(
        {"own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 35", "pace 40", "prompts 1 0", "wall 2 32,0,36"});
    EXPECT_EQ(round.WallCount(), 90);

    // The mask holds hu alone. The usual 128 answer must not go out here, since it would decline
    // the win before the player has chosen.
    ASSERT_TRUE(Turn());
    ExpectInOrder({"prompts 1 0", "clock 2001 chair=0 20", "offer 00 mask 32 kongs []", "flash"});
    ExpectAbsent({"send 105 code=128 param=0 serial=5 tile=00"});
    EXPECT_TRUE(round.MayDiscard());

    Press(CTileRound::kPanelHu);
    ExpectInOrder({"send 105 code=64 param=0 serial=5 tile=00"});
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_HU, 0, 0x45, 4, 6)));

    tagTileRoundResult result = ResultRecord(TILE_END_WON, {1, 0, 0, 0});
    // All fourteen tiles are in the record; the shown hand must not gain a fifteenth.
    result.hands[0] = ListImage({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x45, 0x45, 0x45});
    // Flag 14 selects the ZIMO voice.
    result.scores[0].fanFlags[14] = 1;
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    // No tile was won off a discard: the shown hand is the final hand and the banker's row stays.
    ExpectInOrder({"shown 2 [01 02 03 11 12 13 21 22 23 31 31 35 35 35]", "voice 0 GAME_HU_ZIMO"});
    ExpectAbsent({"discard row 3 -"});
}

// The banker adds a fourth tile to an open pung and the own hand wins on that tile. The turn has
// to go once round the table first, so that the banker draws.
TEST_F(RoundFlowTest, RobbedAddedKong)
{
    DealAndBankerDiscards(kWaitEast);
    // ShowMeld offers the robbery only if the actor already has a pung of this tile on the table.
    // This one came from chair 2: the banker's seat 3 less seat 0 is 3, and 3 - 3 gives claimed 0.
    ASSERT_TRUE(FeedBytes(TILE_SC_MELDS, MeldsRecord({Meld(1, CTileRules::kPung, 0, 0x41, 2)})));
    ExpectInOrder({"meld 3 slot 0 [31 31 31] up claimed 0"});

    // Own turn: draw and discard a loose tile; the server takes it.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, 0x17, 90, 4)));
    ASSERT_TRUE(Turn());
    // Discard takes the display code, while the message to the server carries wire code 17. Voice
    // and last-discard mark come with the click, ahead of the server's notice.
    Discard(0x07);
    ExpectInOrder({"kill 2001", "prompts 0 1", "last discard 2 07", "send 105 code=2 param=0 serial=4 tile=17",
                   "tilevoice 0 07"});
    // The notice only adds the tile to the row and answers. A second voice here would announce the
    // same tile twice.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0, 0x17, 0, 5)));
    ExpectAbsent({"tilevoice 0 07"});
    ExpectInOrder({"discard row 2 + 07", "send 105 code=128 param=0 serial=5 tile=00"});
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_PASS, 0, 0, 3, 6)));
    // The two calls use serials 7 to 9 and 10 to 12, so the banker draws with 13. Neither discard
    // fits the own hand.
    OtherPlays(3, 0x29, 7);
    OtherPlays(2, 0x39, 10);

    // The banker adds the drawn east to its pung: the own hand can rob it.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(1, 0x41, round.WallCount() - 1, 13)));
    ASSERT_TRUE(Turn());
    // Two clocks run side by side: the claim clock for the own decision and the discard clock for
    // the banker.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_KONG, CTileRules::kKongAdded, 0x41, 1, 14)));
    ExpectInOrder({"clock 202 chair=0 10", "offer 00 mask 32 kongs []", "prompts 0 0", "mark 3 16",
                   "voice 1 COMMAND_KONG", "clock 2001 chair=1 20"});
    // The buttons must survive the end of ShowMeld, and the 128 answer is held back while the
    // robbery can still be chosen.
    ExpectAbsent({"hide actions", "discard row 3 -", "send 105 code=128 param=0 serial=14 tile=00"});

    Press(CTileRound::kPanelHu);
    ExpectInOrder({"send 105 code=64 param=0 serial=14 tile=00"});
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_HU, 0, 0x41, 4, 15)));

    tagTileRoundResult result = ResultRecord(TILE_END_WON, {1, 0, 0, 0});
    // Again thirteen tiles, so the robbed east is added when the hands are opened.
    result.hands[0] = ListImage(kWaitEast);
    // Flag 6 selects the KONGF voice, as flag 14 is not set.
    result.scores[0].fanFlags[6] = 1;
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    // The robbed tile joins the hand; the banker's own discard stays in its row.
    ExpectInOrder({"shown 2 [01 02 03 11 12 13 21 22 23 31 31 35 35 35]", "voice 0 GAME_HU_KONGF"});
    ExpectAbsent({"discard row 3 -"});
}

// An added kong is shown in two steps: the announcement leaves the pung as it is, and only the
// pass that follows turns it into four tiles.
TEST_F(RoundFlowTest, AddedKongNobodyRobsBecomesAKong)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    // Gives chair 3 the pung that its drawn fourth tile will extend.
    ASSERT_TRUE(FeedBytes(TILE_SC_MELDS, MeldsRecord({Meld(3, CTileRules::kPung, 0, 0x29, 2)})));
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, 0x17, 90, 4)));
    ASSERT_TRUE(Turn());
    Discard(0x07);
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0, 0x17, 0, 5)));
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_PASS, 0, 0, 3, 6)));
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(3, 0x29, 88, 7)));
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_KONG, CTileRules::kKongAdded, 0x29, 3, 8)));
    // Nobody can win on it: the client answers and no offer is made.
    ExpectInOrder({"send 105 code=128 param=0 serial=8 tile=00", "hide actions", "voice 3 COMMAND_KONG"});
    ExpectAbsent({"meld 1 slot 0 [19 19 19 19] up claimed 3"});
    // The pass must name chair 3 as next, because the melds of the next chair are searched for the
    // pung to extend.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_PASS, 0, 0, 3, 9)));
    ExpectInOrder({"meld 1 slot 0 [19 19 19 19] up claimed 3"});
}

// A claim skips the draw: the claimer takes the discard, lays the meld and has to discard from
// what is left.
TEST_F(RoundFlowTest, PungAndChowClaimsShowTheMeldAndTakeTheDiscardOffTheRow)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, 0x17, 90, 4)));
    ASSERT_TRUE(Turn());
    Discard(0x07);
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0, 0x17, 0, 5)));
    // Chair 3 (seat 1) pungs the own discard.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_PUNG, 0, 0x17, 3, 6)));
    // One meld leaves 13 - 3 = 10 hidden tiles. Seat 1 claims from seat 2, so (1 - 2 + 4) % 4 = 3
    // and the claimed position is 3 - 3 = 0.
    ExpectInOrder({"discard row 2 -", "meld 1 slot 0 [07 07 07] up claimed 0", "hidden 1 10 drawn", "hide actions",
                   "mark 1 8", "prompts 0 0", "voice 3 COMMAND_PONG", "clock 2001 chair=3 20",
                   "send 105 code=128 param=0 serial=6 tile=00"});

    // Chair 3 discards without a draw record in between, since the claimed tile took the place of
    // one.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_DISCARD, 0, 0x29, 3, 7)));
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_PASS, 0, 0, 2, 8)));
    OtherPlays(2, 0x39, 9);

    // The banker discards circles 4; the own chair comes after it and may chow 2-3-4.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(1, 0x34, round.WallCount() - 1, 12)));
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x34, 1, 13)));
    // The hand holds circles 2 and 3, so circles 4 can only be the high end of a chow, which is
    // mask 4.
    ExpectInOrder({"flash", "clock 202 chair=0 10", "offer 24 mask 4 kongs []"});
    Press(4);
    ExpectInOrder({"send 105 code=4 param=4 serial=13 tile=00"});
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_CHOW, 4, 0x34, 0, 14)));
    // 23 and 22 leave the hand while 24 comes from the banker's row. Eleven tiles remain, ten
    // sorted and one as the current tile to discard.
    ExpectInOrder({"discard row 3 -", "meld 2 slot 0 [24 23 22] up claimed 0",
                   "own [01 02 03 11 12 13 21 31 31 35] current 35", "voice 0 COMMAND_CHOW", "clock 2001 chair=0 20"});
    EXPECT_TRUE(round.MayDiscard());
    EXPECT_EQ(round.CurrentTile(), 0x35);
}

// Claiming a pung with three equal tiles in hand leaves the fourth one there, so a kong stays
// possible and is offered without waiting for the server.
TEST_F(RoundFlowTest, PungWhileAKongIsPossibleOffersTheKongAtOnce)
{
    // Three reds in hand: the banker's red discard allows pung and kong.
    DealAndBankerDiscards({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x34, 0x45, 0x45, 0x45, 0x47}, 0x19);
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, 0x17, 90, 4)));
    ASSERT_TRUE(Turn());
    Discard(0x07);
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0, 0x17, 0, 5)));
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_PASS, 0, 0, 3, 6)));
    OtherPlays(3, 0x29, 7);
    OtherPlays(2, 0x39, 10);
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(1, 0x45, round.WallCount() - 1, 13)));
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x45, 1, 14)));
    // Mask 24 is 8 for pung plus 16 for kong. Hu is missing because this hand is not ready to win.
    ExpectInOrder({"offer 35 mask 24 kongs [35]"});
    Press(CTileRound::kPanelPung);
    // Mask 0 with a filled kong list offers the kong alone. The buttons must not be hidden after
    // the press, or this offer would vanish with them.
    ExpectInOrder({"offer 00 mask 0 kongs [35]", "clock 202 chair=0 10", "send 105 code=8 param=0 serial=14 tile=00"});
    ExpectAbsent({"hide actions"});
}

// A flower passes through three records: the draw, the flower laid aside and the replacement tile.
// Only the own flower changes the pace on the draw and gets a voice.
TEST_F(RoundFlowTest, FlowersAndTheirReplacements)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    // The own flower slows the replay to a second until its replacement.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, 0x51, 90, 4)));
    ExpectInOrder({"pace 1000", "prompts 0 1", "wall 2 32,0,36"});
    // The flower leaves the hand, so the current tile is empty until the replacement comes.
    ASSERT_TRUE(Feed(TILE_SC_FLOWER, FlowerRecord(0, {0x51})));
    ExpectInOrder({"prompts 0 1", "pace 40", "own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 00", "flowervoice 0",
                   "kill 2001"});
    // The replacement moves another wall number than a draw does: seat 1 goes from 0,22,36 to
    // 0,23,36, while the draw took seat 2 from 31 to 32.
    ASSERT_TRUE(Feed(TILE_SC_HAND, HandRecord(0, {0x17}, 89, 5)));
    ExpectInOrder(
        {"own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 07", "pace 40", "wall 1 0,23,36", "prompts 1 0"});
    EXPECT_EQ(round.WallCount(), 89);
    ASSERT_TRUE(Turn());
    ExpectInOrder({"flowers 2 [41]", "prompts 1 0", "clock 2001 chair=0 20"});
    EXPECT_EQ(round.CurrentTile(), 0x07);

    // Another chair's flower: no pace change on the draw, no voice.
    Discard(0x07);
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0, 0x17, 0, 6)));
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_PASS, 0, 0, 3, 7)));
    // Chair 3 draws a flower as well, but its draw looks like any other hidden tile.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(3, 0x52, 88, 8)));
    ExpectInOrder({"hidden 1 drawn on", "prompts 0 0"});
    EXPECT_TRUE(Lines("pace").empty()) << "got " << Dump();
    ASSERT_TRUE(Feed(TILE_SC_FLOWER, FlowerRecord(3, {0x52})));
    ExpectAbsent({"flowervoice 0", "flowervoice 3"});
    ASSERT_TRUE(Feed(TILE_SC_HAND, HandRecord(3, {0x28}, 87, 9)));
    ExpectInOrder({"pace 40", "wall 1 0,24,36", "prompts 0 0"});
    // The row of flowers is expected with the turn, for both chairs that have laid one by now.
    ASSERT_TRUE(Turn());
    ExpectInOrder({"flowers 2 [41]", "flowers 1 [42]", "send 105 code=128 param=0 serial=9 tile=00"});
}

// One way for a round to end without a winner, and whether the discards and flowers must then
// leave the table.
struct EndCase
{
    uint8_t kind;
    bool rowsCleared;
};

class RoundEndKindTest : public RoundFlowTest, public ::testing::WithParamInterface<EndCase>
{};

TEST_P(RoundEndKindTest, RoundWithoutAWinner)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, ResultRecord(GetParam().kind, {0, 0, 0, 0})));
    ExpectInOrder({"result kind " + std::to_string(GetParam().kind) + " not won", "voice 0 GAME_END"});
    // Without a winner the own hand must stay visible.
    ExpectAbsent({"own [] current 00"});
    // Seat 3 is the banker, whose row holds a discard from the opening. Both its row and its
    // flowers have to be emptied to count as cleared.
    const bool cleared = !Lines("discard row 3 clear").empty() && !Lines("flowers 3 []").empty();
    EXPECT_EQ(cleared, GetParam().rowsCleared) << "got " << Dump();
}

// Kind 1: the wall ran out; kind 2: a player left the table.
INSTANTIATE_TEST_SUITE_P(Kinds, RoundEndKindTest, ::testing::Values(EndCase{1, false}, EndCase{2, true}));

// A watcher sees the same records but decides nothing: it answers 128 at once, its clocks send
// nothing when they run out, and the round's end brings neither start button nor idle watch.
TEST_F(RoundFlowTest, WatchersTable)
{
    // Has to be set before the round starts, because the start record already shows a watcher a
    // different table.
    rec.watcher = true;
    ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed)));
    ExpectInOrder({"hover off", "prompts 0 0", "marks clear", "last discard clear",
                   "send 105 code=128 param=0 serial=0 tile=00", "clock 2001 chair=1 20"});
    ExpectAbsent({"flash"});
    ASSERT_TRUE(Turn());
    ExpectInOrder({"clock 2001 chair=1 20"});
    // The watched hand could win on this discard: a watcher is offered nothing and answers.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x45, 1, 4)));
    ExpectInOrder({"tilevoice 1 35", "send 105 code=128 param=0 serial=4 tile=00"});
    EXPECT_TRUE(Lines("offer").empty()) << "got " << Dump();

    for (uint32_t id : {CTileRound::kClaimClock, CTileRound::kDiscardClock, CTileRound::kRejoinClock}) {
        // A value well before the end, one close to it and the end itself: none may send, warn or
        // sound for a watcher.
        for (uint32_t seconds : {18u, 3u, 0u}) {
            Tick(0, seconds, id);
            EXPECT_TRUE(Lines("send").empty() && Lines("system").empty() && Lines("sound").empty())
                << "clock " << id << " at " << seconds << ": got " << Dump() << "expected nothing";
        }
    }
    Tick(0, 0, CTileRound::kReadyClock);
    ExpectAbsent({"ready"});

    tagTileRoundResult result = ResultRecord(TILE_END_WON, {0, 1, 0, 0});
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    ExpectInOrder({"voice 1 GAME_HU_CHI", "chat ff 本局战果统计如下："});
    // Both lengths of the idle watch are excluded, whichever the automatic play setting would
    // choose.
    ExpectAbsent({"start button on", "idle 300000", "idle 20000"});
}

// The own chair is banker and its fourteen dealt tiles are already complete. The claim clock runs
// for the decision on hu instead of the discard clock, and no 128 answer goes out.
TEST_F(RoundFlowTest, BankerWhoseDealWinsIsOfferedHuWithoutADiscardClock)
{
    ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(0, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33,
                                                               0x41, 0x41, 0x45, 0x45, 0x45})));
    ExpectInOrder({"offer 00 mask 32 kongs []", "clock 202 chair=0 10", "flash", "sound GAME_START"});
    ExpectAbsent({"clock 2001 chair=0 20", "send 105 code=128 param=0 serial=0 tile=00"});
}

// A refused record must leave no trace: false is returned, nothing is logged and the wall count
// stays the same.
TEST_F(RoundFlowTest, RecordsOfTheWrongSizeOrOutOfRangeAreRefused)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    const uint8_t wallBefore = round.WallCount();
    struct Case
    {
        uint16_t sub;
        size_t size;
    };
    // Where a sub-command appears twice, its sizes lie one below and one above the right one, 29
    // for the round start and 382 for the round end.
    for (const Case& c :
         {Case{TILE_SC_ROUND_START, 28}, Case{TILE_SC_ROUND_START, 30}, Case{TILE_SC_DRAW, 6}, Case{TILE_SC_HAND, 29},
          Case{TILE_SC_FLOWER, 22}, Case{TILE_SC_ACTION, 12}, Case{TILE_SC_LISTEN, 2}, Case{TILE_SC_MELDS, 15},
          Case{TILE_SC_ROUND_END, 381}, Case{TILE_SC_ROUND_END, 383}}) {
        // Bytes of 1 keep the dice within range, so the round start is refused for its size and
        // not for its dice.
        std::vector<uint8_t> bytes(c.size, 1);
        EXPECT_FALSE(FeedBytes(c.sub, bytes)) << "sub-command " << c.sub << " of " << c.size << " bytes";
        EXPECT_TRUE(rec.log.empty()) << "sub-command " << c.sub << ": got " << Dump() << "expected no effect";
    }
    EXPECT_EQ(round.WallCount(), wallBefore);

    // Dice outside 1 to 6 would lay the wall out of range.
    for (auto dice : {std::pair<uint8_t, uint8_t>{0, 3}, {7, 1}, {3, 0}, {2, 9}}) {
        // Each pair breaks one bound: first die too low, first too high, second too low, second
        // too high.
        EXPECT_FALSE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed, 91, dice.first, dice.second)))
            << "dice " << int(dice.first) << "," << int(dice.second);
        EXPECT_TRUE(rec.log.empty()) << "got " << Dump();
    }
}

// Five melds are more than the four slots on the table. The rules must keep all five while the
// display stays within slots 0 to 3.
TEST_F(RoundFlowTest, MeldRecordReplacesMeldsAndKeepsSlotsInRange)
{
    DealAndBankerDiscards(kWaitEastOrRed);
    ASSERT_TRUE(FeedBytes(TILE_SC_MELDS, MeldsRecord({Meld(3, CTileRules::kPung, 0, 0x29, 2)})));
    // The first pung is sent again with four more melds; appending instead of replacing would
    // count it twice.
    ASSERT_TRUE(FeedBytes(TILE_SC_MELDS,
                          MeldsRecord({Meld(3, CTileRules::kPung, 0, 0x29, 2), Meld(3, CTileRules::kKong, 4, 0x15, 3),
                                       Meld(3, CTileRules::kPung, 0, 0x16, 1), Meld(3, CTileRules::kPung, 0, 0x17, 1),
                                       Meld(3, CTileRules::kPung, 0, 0x18, 1)})));
    // The record is the whole picture: five melds now, not six.
    EXPECT_EQ(round.Rules().melds[3].size(), 5u);
    ExpectInOrder({"meld 1 slot 0 [19 19 19] up claimed 2", "meld 1 slot 1 [05 05 05 05] down claimed 3"});
    for (const std::string& line : Lines("meld")) {
        // In a line such as "meld 1 slot 0" the slot digit is the character at index 12.
        const int slot = line[12] - '0';
        EXPECT_TRUE(slot >= 0 && slot <= 3) << "got " << line << ", expected a slot 0 to 3";
    }
    // Of the five melds only the kong calls for a replacement tile.
    EXPECT_EQ(round.ReplacementCount(), 1);
}
}  // namespace
