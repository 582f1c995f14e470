// Table snapshots, the round end's figures and the wall's arithmetic.

#include "RoundTestSupport.h"

namespace {
// Wire codes: three runs (0x11 to 0x13, 0x21 to 0x23, 0x31 to 0x33) and the pairs 0x41 and 0x45,
// so a third 0x41 or 0x45 completes the hand. The view's log shows display codes, 0x10 lower for
// the tiles used here: 0x45 appears as 35.
const std::initializer_list<uint8_t> kWaitEastOrRed = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31,
                                                       0x32, 0x33, 0x41, 0x41, 0x45, 0x45};

// A round in play: chair 1 banks, chair 2 has set two flowers aside, chair 1 discarded 9 characters.
tagTileScenePlay PlayScene(uint8_t current, std::initializer_list<uint8_t> ownHand)
{
    tagTileScenePlay scene = {};
    // With the two flowers below, 80 left makes OnScenePlay count 144 - 2 - 80 = 62 dealt tiles,
    // which fixes the wall figures the tests expect.
    scene.wallLeft = 80;
    scene.hand = ListImage(ownHand);
    for (int chair = 0; chair < 4; ++chair)
        scene.handCount[chair] = 13;
    // Follows the given hand, so a list of fourteen gives the own chair a drawn tile while the
    // other chairs stay at thirteen.
    scene.handCount[0] = static_cast<uint8_t>(scene.hand.count);
    scene.flowers[2] = ListImage({0x51, 0x52});
    scene.discards[1] = ListImage({0x19});
    scene.turnCount[1] = 1;
    scene.roundWind = 0x41;
    scene.pendingState = CTileRules::kPendingDrawn;
    scene.currentSeat = current;
    scene.banker = 1;
    scene.serial = 20;
    scene.die1 = 3;
    scene.die2 = 4;
    scene.phase = 2;
    return scene;
}

class RoundRestoreTest : public RoundTest
{
protected:
    bool Snapshot(uint8_t status, const void* data, size_t size)
    {
        // Emptied before the call, so the log checked afterwards holds this snapshot's effects
        // alone, and an empty log shows that a refused one reached neither view nor frame.
        rec.log.clear();
        const bool accepted = round.OnTableSnapshot(status, data, size);
        Deliver();
        return accepted;
    }
    bool Snapshot(const tagTileScenePlay& scene) { return Snapshot(TILE_SCENE_PLAY, &scene, sizeof(scene)); }
};

TEST_F(RoundRestoreTest, IdleTable)
{
    const tagTileSceneFree free = {};
    // Random seating reports ready by itself; otherwise the start button waits for the player. The
    // log may show one of the two paths, not both.
    for (bool randomSeat : {false, true}) {
        rec.randomSeat = randomSeat;
        ASSERT_TRUE(Snapshot(TILE_SCENE_FREE, &free, sizeof(free)));
        ExpectInOrder({"wall 0 0,0,36", "wall 3 0,0,36"});
        if (randomSeat) {
            ExpectInOrder({"ready", "autoplay buttons", "update"});
            ExpectAbsent({"start button on", "start button focus"});
        } else {
            ExpectInOrder(
                {"start button on", "listen button off", "panel listen off", "start button focus", "autoplay buttons"});
            ExpectAbsent({"ready"});
        }
        // The view is drawn on its next paint, not at once.
        EXPECT_EQ(rec.log.back(), "update");
        EXPECT_EQ(round.Rules().GetPhase(), 0);
    }
    rec.watcher = true;
    // A watcher skips the whole player block of OnSceneFree, so even with randomSeat still true
    // from the loop no ready report goes out.
    ASSERT_TRUE(Snapshot(TILE_SCENE_FREE, &free, sizeof(free)));
    ExpectAbsent({"ready", "start button on", "autoplay buttons"});

    // Both refusals return before anything is drawn: 11 is not the size of tagTileSceneFree, and
    // status 50 is neither the free nor the play scene.
    EXPECT_FALSE(Snapshot(TILE_SCENE_FREE, &free, 11));
    EXPECT_FALSE(Snapshot(50, &free, sizeof(free)));
    EXPECT_TRUE(rec.log.empty()) << "got " << Dump();
}

TEST_F(RoundRestoreTest, RejoinInTheOwnTurn)
{
    // Fourteen tiles with 0x17 last. The own chair is 0, so chairs 0, 1, 2 and 3 appear in the log
    // as seats 2, 3, 0 and 1.
    tagTileScenePlay scene =
        PlayScene(0, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x45, 0x45, 0x17});
    scene.drawnTile = 0x17;
    ASSERT_TRUE(Snapshot(scene));
    // The wall lines follow from dice 3 and 4 with banker 1: the deal starts on side 3, takes 36 -
    // 14 = 22 at its tail end, then 36 from side 0 and the last 4 of the 62 from side 1. The hand
    // allows neither a win nor a kong, so RestoreOffer sends the none reply, code 128.
    ExpectInOrder({"banker 1", "clock 2002 chair=0 20", "prompts 0 0", "hidden 3 13", "discard row 3 + 09",
                   "flowers 0 [41 42]", "hover on", "wall 2 36,0,36", "wall 3 4,0,36", "wall 1 0,24,36",
                   "own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 07",
                   "send 105 code=128 param=0 serial=20 tile=00", "flash", "autoplay buttons"});
    ExpectAbsent({"clock 2001 chair=0 20"});
    // Two flowers: two tiles left the tail end; the count is the server's.
    EXPECT_EQ(round.Wall().TakenAtTail(3), 24);
    EXPECT_EQ(round.WallCount(), 80);
    EXPECT_TRUE(round.MayDiscard());
    EXPECT_EQ(round.CurrentTile(), 0x07);

    // When the rejoin clock runs out, the tile shown apart is thrown. The record carries its wire
    // code 17, not the view's 07.
    Tick(0, 0, CTileRound::kRejoinClock);
    ExpectInOrder({"send 105 code=2 param=0 serial=20 tile=17"});
}

TEST_F(RoundRestoreTest, RejoinWhileAnotherDiscardIsOpen)
{
    // Thirteen own tiles and another chair to move lead RestoreOffer to its last part, where the
    // open 0x45 can be claimed.
    tagTileScenePlay scene = PlayScene(1, kWaitEastOrRed);
    scene.lastTile = 0x45;
    scene.pendingState = CTileRules::kPendingDiscard;
    ASSERT_TRUE(Snapshot(scene));
    // Mask 40 is decimal, 32 for the win plus 8. An open win holds the none reply back, so no send
    // line may appear before the player chooses.
    ExpectInOrder({"clock 2002 chair=1 20", "hidden 3 13 drawn", "marks clear", "last discard 3 35",
                   "hidden 3 drawn off", "flash", "clock 202 chair=0 10", "offer 35 mask 40 kongs []", "prompts 0 0",
                   "autoplay buttons"});
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
}

TEST_F(RoundRestoreTest, RejoinWithListenDeclaredDiscardsTheDrawnTileWhenNothingElseIsOpen)
{
    tagTileScenePlay scene = PlayScene(0, kWaitEastOrRed);
    // This one flag sets both the declared and the armed state. RestoreOffer then settles the move
    // without the player and returns false, which also skips the auto play buttons.
    scene.listening[0] = 1;
    ASSERT_TRUE(Snapshot(scene));
    EXPECT_TRUE(round.IsListenArmed() && round.IsListenDeclared());
    // Thirteen tiles with the own chair to move: its draw is still to come, so there is no tile to
    // throw and nothing is sent.
    ExpectInOrder({"listen tiles []", "post discard 00"});
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
}

TEST_F(RoundRestoreTest, WatcherSnapshotSendsNothing)
{
    // The scene of RejoinWhileAnotherDiscardIsOpen again, but OnScenePlay calls RestoreOffer for a
    // player only, so neither the offer nor a reply comes. Discards and walls are still drawn.
    rec.watcher = true;
    tagTileScenePlay scene = PlayScene(1, kWaitEastOrRed);
    scene.lastTile = 0x45;
    scene.pendingState = CTileRules::kPendingDiscard;
    ASSERT_TRUE(Snapshot(scene));
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
    ExpectAbsent({"autoplay buttons", "hover on"});
    EXPECT_TRUE(Lines("offer").empty()) << "got " << Dump();
    ExpectInOrder({"discard row 3 + 09", "wall 1 0,24,36"});
}

TEST_F(RoundRestoreTest, PlaySnapshotStartsMeldsAndReplacementsAfresh)
{
    // A kong of chair 3 comes first, worth one replacement, so that leftovers would show: without
    // the reset the snapshot's two flowers would make the count 3 instead of 2.
    ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed)));
    ASSERT_TRUE(FeedBytes(TILE_SC_MELDS, MeldsRecord({Meld(3, CTileRules::kKong, 2, 0x29, 2)})));
    ASSERT_EQ(round.Rules().melds[3].size(), 1u);
    ASSERT_EQ(round.ReplacementCount(), 1);
    ASSERT_TRUE(Snapshot(PlayScene(1, kWaitEastOrRed)));
    EXPECT_TRUE(round.Rules().melds[3].empty());
    EXPECT_EQ(round.ReplacementCount(), 2) << "the two flowers only";
    // The meld record that follows fills from the first slot again.
    ASSERT_TRUE(FeedBytes(TILE_SC_MELDS, MeldsRecord({Meld(3, CTileRules::kKong, 2, 0x29, 2)})));
    // Seat 1 is chair 3. The count of 3 below is the two flowers plus this kong.
    ExpectInOrder({"meld 1 slot 0 [19 19 19 19] up claimed 2"});
    EXPECT_EQ(round.ReplacementCount(), 3);
}

TEST_F(RoundRestoreTest, PlaySnapshotOfTheWrongSizeIsRefused)
{
    const tagTileScenePlay scene = PlayScene(0, kWaitEastOrRed);
    // One byte short: the record is refused before the feed is applied, so the phase stays 0
    // although the scene carries 2.
    EXPECT_FALSE(Snapshot(TILE_SCENE_PLAY, &scene, sizeof(scene) - 1));
    EXPECT_TRUE(rec.log.empty()) << "got " << Dump();
    EXPECT_EQ(round.Rules().GetPhase(), 0);
}

// ---- round end ----

class RoundEndTest : public RoundTest
{
protected:
    // Plays chair 1's discard of 0x45 and chair 0's win on it, so a test starts just before the
    // round end record. Tests call it again when they need another round or changed names at its
    // start.
    void SetUp() override
    {
        ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed)));
        ASSERT_TRUE(Turn());
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x45, 1, 7)));
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_HU, 0, 0x45, 4, 8)));
    }
};

TEST_F(RoundEndTest, WinningTileJoinsAShownHandOnlyWithRoom)
{
    tagTileRoundResult result = ResultRecord(TILE_END_WON, {1, 0, 0, 0});
    // Fourteen tiles with the winning 0x45 already among them: the pair of the waiting hand and
    // the claimed one. The shown hand must therefore end in three 35s, not four, while the claimed
    // tile leaves chair 1's discard row.
    result.hands[0] = ListImage({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x45, 0x45, 0x45});
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    ExpectInOrder({"shown 2 [01 02 03 11 12 13 21 22 23 31 31 35 35 35]", "discard row 3 -", "own [] current 00"});
}

TEST_F(RoundEndTest, DoubleExperienceLinesCompareSignedScores)
{
    struct Case
    {
        // Decides which score is shown: with 1 the final one, with 2 the base one and no extra
        // line, as 8 and 16 give in the last two cases.
        uint16_t genre;
        int32_t base;
        int32_t final;
        const char* line;  // nullptr: no line
        const char* scores;
    };
    // The first case is the signed one: from -10 to 5 is a gain of 15, but -10 stored in the
    // unsigned baseScore reads as 4294967286, so an unsigned comparison would find no gain and
    // drop the line. A final score equal to or below the base adds no line.
    const Case cases[] = {
        {1, -10, 5, "chat ff east 使用了双倍经验卡，额外得到15分", "scores 5 0 0 0"},
        {1, 5, -3, nullptr, "scores -3 0 0 0"},
        {1, 10, 10, nullptr, "scores 10 0 0 0"},
        {1, 8, 16, "chat ff east 使用了双倍经验卡，额外得到8分", "scores 16 0 0 0"},
        {2, 8, 16, nullptr, "scores 8 0 0 0"},
    };
    for (const Case& c : cases) {
        // A new round for each case, since the record of the case before has ended the last one.
        SetUp();
        rec.genre = c.genre;
        tagTileRoundResult result = ResultRecord(TILE_END_WON, {1, 0, 0, 0});
        result.baseScore[0] = static_cast<uint32_t>(c.base);
        result.finalScore[0] = c.final;
        ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
        const auto chat = Lines("chat");
        // Five lines are the heading and one for each player; the sixth is the double experience
        // line.
        ASSERT_EQ(chat.size(), c.line ? 6u : 5u) << "base " << c.base << ", final " << c.final << ": got " << Dump();
        if (c.line) {
            EXPECT_EQ(chat.back(), c.line);
        }
        EXPECT_EQ(Lines("scores"), std::vector<std::string>{c.scores});
    }
}

TEST_F(RoundEndTest, ScoreLinesPadNamesAndSignScores)
{
    // The names as the next round starts with them.
    rec.names[0] = "abcdefghijklmn";
    rec.names[1] = "";
    // The start must run again because the names are copied there; changing rec.names alone would
    // leave the old ones in the lines.
    SetUp();
    tagTileRoundResult result = ResultRecord(TILE_END_DRAWN, {0, 0, 0, 0});
    result.finalScore[0] = -12;
    result.baseScore[0] = static_cast<uint32_t>(-12);
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    // Names are filled with spaces to twelve characters, the empty one too, while the fourteen
    // characters of the first stay whole. A zero score carries a plus sign.
    const std::vector<std::string> expected = {"chat ff 本局战果统计如下：", "chat ff abcdefghijklmn\t-12",
                                               "chat ff             \t+0", "chat ff west        \t+0",
                                               "chat ff north       \t+0"};
    EXPECT_EQ(Lines("chat"), expected);
}

TEST_F(RoundEndTest, APlayerWhoLeftIsNamedAsAtTheRoundStart)
{
    // North leaves before the round end is replayed; east is renamed meanwhile.
    rec.names[3] = "";
    rec.names[0] = "renamed";
    // Both changes come after the fixture's round start, so the lines must show the copy taken
    // there: east, not renamed, and north, not blanks.
    tagTileRoundResult result = ResultRecord(TILE_END_LEFT, {0, 0, 0, 0});
    result.finalScore[3] = -30;
    result.baseScore[3] = static_cast<uint32_t>(-30);
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, result));
    const std::vector<std::string> expected = {"chat ff 本局战果统计如下：", "chat ff east        	+0",
                                               "chat ff south       	+0", "chat ff west        	+0",
                                               "chat ff north       	-30"};
    EXPECT_EQ(Lines("chat"), expected);
    EXPECT_EQ(round.PlayerName(3), "north");

    // A play snapshot takes the names afresh, long ones cut to 31 bytes.
    rec.names[1] = std::string(40, 'x');
    tagTileScenePlay scene = {};
    ASSERT_TRUE(round.OnTableSnapshot(TILE_SCENE_PLAY, &scene, 1) == false);
    EXPECT_EQ(round.PlayerName(3), "") << "copied before the size check";
    EXPECT_EQ(round.PlayerName(1), std::string(31, 'x'));
}

TEST_F(RoundEndTest, IdleWatchFollowsAutoPlay)
{
    round.SetAutoPlay(true);
    ASSERT_TRUE(Feed(TILE_SC_ROUND_END, ResultRecord(TILE_END_DRAWN, {0, 0, 0, 0})));
    ExpectInOrder({"idle 20000"});
    for (uint8_t status : {1, 2, 5}) {
        rec.userStatus = status;
        // Cleared so that each status is judged alone: 2 leaves the log empty, 1 and 5 make the
        // watch act.
        rec.log.clear();
        round.OnIdleWatch();
        EXPECT_EQ(rec.log.empty(), status == 2) << "status " << int(status) << ": got " << Dump();
    }
    // Later ticks find no round running.
    Tick(0, 0, CTileRound::kDiscardClock);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
}

// ---- the wall ----

TEST(TileWallTest, DealLeavesTheDealtTilesOut)
{
    struct Case
    {
        uint8_t die1, die2, banker;
        unsigned dealt;
        uint8_t head, tail;
    };
    // The first case takes 36 - 14 = 22 from side 3 and the other 31 from side 0, where the head
    // stops. In the third, 12 + 36 = 48 come from sides 3 and 0 and the last 5 from side 1. With
    // nothing dealt the head stays on the first side.
    const Case cases[] = {
        {3, 4, 1, 53, 0, 3},   // first side 3 keeps 14 tiles for the dice
        {1, 1, 0, 53, 0, 3},   // sum 2
        {6, 6, 2, 53, 1, 3},   // sum 12: the first side keeps 24
        {6, 6, 2, 144, 2, 3},  // the whole wall: taking stops at each side's 36
        {1, 1, 0, 0, 3, 3},
    };
    for (const Case& c : cases) {
        CTileWall wall;
        ASSERT_TRUE(wall.Build(c.die1, c.die2, c.banker, c.dealt));
        // The tiles reserved for the dice are not dealt, so asking for all 144 with 6 and 6 takes
        // 144 - 24 = 120.
        const unsigned expected = c.dealt == 144 ? 144 - 2 * (c.die1 + c.die2) : c.dealt;
        EXPECT_EQ(wall.Taken(), expected) << "dice " << int(c.die1) << "+" << int(c.die2);
        EXPECT_EQ(wall.HeadSide(), c.head) << "dice " << int(c.die1) << "+" << int(c.die2);
        EXPECT_EQ(wall.TailSide(), c.tail) << "dice " << int(c.die1) << "+" << int(c.die2);
        for (uint8_t side = 0; side < 4; ++side)
            EXPECT_LE(wall.TakenAtHead(side) + wall.TakenAtTail(side), 36);
    }
}

TEST(TileWallTest, RefusesDiceOutsideOneToSix)
{
    CTileWall wall;
    // 0 and 7 lie just outside the range, once on each die; 255 is the largest value the byte can
    // hold.
    for (auto dice : {std::pair<int, int>{0, 1}, {1, 7}, {255, 3}})
        EXPECT_FALSE(wall.Build(static_cast<uint8_t>(dice.first), static_cast<uint8_t>(dice.second), 0, 53));
    EXPECT_FALSE(wall.Build(3, 3, 4, 53)) << "banker 4 is nobody";
    EXPECT_EQ(wall.Taken(), 0u);
}

TEST(TileWallTest, TakingStopsWhenTheWallIsExhausted)
{
    CTileWall wall;
    ASSERT_TRUE(wall.Build(3, 4, 1, 53));
    unsigned taken = 0;
    // Head and tail take turns until one is refused. 144 - 53 = 91 tiles come, the 14 the dice
    // held back among them. The cap of 200 ends the loop should a refusal not come.
    while (taken < 200 && (taken % 2 == 0 ? wall.TakeFromHead() : wall.TakeFromTail()))
        ++taken;
    EXPECT_EQ(taken, 144u - 53u);
    EXPECT_EQ(wall.Taken(), 144u);
    EXPECT_FALSE(wall.TakeFromHead());
    EXPECT_FALSE(wall.TakeFromTail());
    EXPECT_EQ(wall.Taken(), 144u);
}

TEST_F(RoundRestoreTest, WallCountNeverDropsBelowZero)
{
    // Starts with no tile left, so the draw and the hand record that follow have nothing to count
    // down and must not move the drawn wall either.
    ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed, 0)));
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(1, 0x19, 0, 1)));
    ASSERT_TRUE(Feed(TILE_SC_HAND, HandRecord(1, {0x19}, 0, 2)));
    EXPECT_EQ(round.WallCount(), 0);
    EXPECT_TRUE(Lines("wall").empty()) << "got " << Dump();
}
}  // namespace
