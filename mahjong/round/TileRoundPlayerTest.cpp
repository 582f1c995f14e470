// The player's discards, listen, claims answered, auto-play and the turn clocks.

#include "RoundTestSupport.h"

namespace {
// Drives a round with server records, player input and clock ticks, then checks the text lines a
// recorder logs for the calls made on the view and the frame. The fixture first plays to the point
// where the own chair, 0, is about to draw; tests that need another hand build a separate recorder
// and round. Expected lines mix two tile forms: hands and candidates use display codes, sent
// messages use wire codes, so display 07 is sent as 17. Serials matter as well, since an answer
// repeats the one last received.
const std::initializer_list<uint8_t> kWaitEastOrRed = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31,
                                                       0x32, 0x33, 0x41, 0x41, 0x45, 0x45};

// The fixture hand holds three runs and the pairs 0x41 and 0x45. Drawing either of those makes a
// triplet and leaves the other as the pair, so the hand is one tile from winning before any test
// begins.
class RoundPlayerTest : public RoundTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Feed(TILE_SC_ROUND_START, RoundStartRecord(1, kWaitEastOrRed)));
        ASSERT_TRUE(Turn());
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x19, 1, 2)));
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_PASS, 0, 0, 0, 3)));
        // Records 2 and 3 were used above, so the next one fed is 4. Answers sent before that
        // still carry 3.
        m_serial = 4;
    }
    // The own chair draws and its turn begins.
    void OwnTurn(uint8_t tile)
    {
        // The record takes the serial before the increment, so what the player sends in this turn
        // carries m_serial - 1. The wall is one tile shorter for the draw.
        ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(0, tile, round.WallCount() - 1, m_serial++)));
        ASSERT_TRUE(Turn());
    }
    // The server takes the own discard and play comes back round to the own chair.
    void ServerTakesOwnDiscard(uint8_t tile)
    {
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_DISCARD, 0, tile, 0, m_serial++)));
        ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_PASS, 0, 0, 3, m_serial++)));
    }
    // Serial for the next record fed, not the last one received.
    uint32_t m_serial = 0;
};

// Tries the guards of OnDiscard in turn: no turn yet, a tile with a zero count, then a good throw.
// The last attempt uses 0x01, which is still in the hand, so it is the finished turn that stops it
// and not a missing tile.
TEST_F(RoundPlayerTest, DiscardIsSentWithTheKeptSerialAndOnlyInTurn)
{
    Discard(0x07);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected no discard outside the turn";
    OwnTurn(0x17);
    Discard(0x08);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected no discard of a tile not in hand";
    Discard(0x07);
    // The thrown 07 is gone from the hand before the send, and the tile voice comes after it
    // because it is played when the send succeeds.
    ExpectInOrder({"listen button off", "panel listen off", "own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 00",
                   "kill 2001", "prompts 0 1", "last discard 2 07", "marks clear", "hide actions",
                   "send 105 code=2 param=0 serial=4 tile=17", "tilevoice 0 07"});
    EXPECT_FALSE(round.MayDiscard());
    Discard(0x01);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected one discard per turn";
}

TEST_F(RoundPlayerTest, DiscardWhoseSendFailsGivesTheTurnBack)
{
    OwnTurn(0x17);
    // Sets the seconds that the failed discard must give back; the clock is expected to restart
    // with 12.
    Tick(0, 12, CTileRound::kDiscardClock);
    rec.failDiscards = true;
    Discard(0x07);
    ExpectInOrder({"send 105 code=2 param=0 serial=4 tile=17",
                   "own [01 02 03 11 12 13 21 22 23 31 31 35 35] current 07", "last discard clear", "prompts 1 0",
                   "clock 2001 chair=0 12"});
    ExpectAbsent({"tilevoice 0 07"});
    EXPECT_EQ(round.CurrentChair(), 0);
    EXPECT_TRUE(round.MayDiscard());
    // The total is 14 again, the thirteen dealt tiles and the drawn one, which shows that the
    // removed tile was put back.
    EXPECT_EQ(round.OwnTileTotal(), 14u);
    EXPECT_EQ(round.OwnTileCounts()[CTileRound::TileIndex(0x07)], 1);

    rec.failDiscards = false;
    Discard(0x07);
    // The retry repeats serial 4 because no record has arrived since the draw.
    ExpectInOrder({"send 105 code=2 param=0 serial=4 tile=17", "tilevoice 0 07"});
    EXPECT_EQ(round.OwnTileTotal(), 13u);
}

// Panel codes and action codes are separate sets: panel 0 is sent as 1 and panel 32 as 64, while 8
// stays 8. Panel codes 1, 2 and 4 share action code 4 and differ in the parameter. No draw is fed,
// so each message carries serial 3.
TEST_F(RoundPlayerTest, PanelCodesSendTheirActions)
{
    struct Case
    {
        uint32_t code;
        uint8_t tile;
        const char* sent;  // nullptr: nothing is sent
    };
    const Case cases[] = {
        {0, 0, "send 105 code=1 param=0 serial=3 tile=00"},
        {32, 0, "send 105 code=64 param=0 serial=3 tile=00"},
        {8, 0, "send 105 code=8 param=0 serial=3 tile=00"},
        {1, 0, "send 105 code=4 param=1 serial=3 tile=00"},
        {2, 0, "send 105 code=4 param=2 serial=3 tile=00"},
        {4, 0, "send 105 code=4 param=4 serial=3 tile=00"},
        // Only 1, 2 and 4 are chow positions.
        {3, 0, nullptr},
        {5, 0, nullptr},
        {64, 0, nullptr},
    };
    for (const Case& c : cases) {
        Press(c.code, c.tile);
        const auto sent = Lines("send");
        if (c.sent == nullptr)
            EXPECT_TRUE(sent.empty()) << "code " << c.code << ": got " << Dump() << "expected nothing sent";
        else
            EXPECT_EQ(sent, std::vector<std::string>{c.sent}) << "code " << c.code;
    }
}

// The tile asked for is display 35, wire 45. The parameter follows the copies of it in the hand:
// four give 4, three give 2 and one gives 1.
TEST(RoundKongTest, KongSendsTheKindTheRulesGive)
{
    struct Case
    {
        std::initializer_list<uint8_t> hand;
        uint8_t param;
    };
    const Case cases[] = {
        // Four in hand (the banker's dealt fourteenth), three in hand, one beside an exposed pung.
        {{0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x45, 0x45, 0x45, 0x45}, 4},
        {{0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x45, 0x45, 0x45}, 2},
        {{0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x45}, 1},
    };
    for (const Case& c : cases) {
        // A new recorder and round for each case, so no hand or log line carries over. The round
        // start is the one record fed, hence serial 0 in the expected line.
        CRoundRecorder rec;
        CTileRound round(rec, rec);
        const tagTileRoundStart start = RoundStartRecord(0, c.hand);
        ASSERT_TRUE(round.OnTableCommand(TILE_SC_ROUND_START, &start, sizeof(start)));
        rec.log.clear();
        round.OnAction(CTileRound::kPanelKong, 0x35);
        const std::string expected = "send 105 code=16 param=" + std::to_string(c.param) + " serial=0 tile=45";
        EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), expected), rec.log.end())
            << "got " << (rec.log.empty() ? "nothing" : rec.log.back()) << ", expected " << expected;
    }
}

// The discarded 0x45 fits the own pair and also completes the hand, so the offer mask is 40: pung
// 8 plus win 32.
TEST_F(RoundPlayerTest, ClaimClockPassesWhenUnanswered)
{
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(0, TILE_ACT_PASS, 0, 0, 1, 4)));
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(1, 0x45, 89, 5)));
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(1, TILE_ACT_DISCARD, 0, 0x45, 1, 6)));
    ExpectInOrder({"clock 202 chair=0 10", "offer 35 mask 40 kongs []"});
    // The claim clock warns from 3 seconds down, so 4 must be silent and 3 must sound.
    Tick(0, 4, CTileRound::kClaimClock);
    EXPECT_TRUE(rec.log.empty()) << "got " << Dump();
    Tick(0, 3, CTileRound::kClaimClock);
    ExpectInOrder({"sound GAME_WARN"});
    // Zero on another chair's clock must not answer for this player, whose own offer is still
    // open.
    Tick(1, 0, CTileRound::kClaimClock);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected another chair's clock to pass nothing";
    Tick(0, 0, CTileRound::kClaimClock);
    ExpectInOrder({"hide actions", "send 105 code=1 param=0 serial=6 tile=00", "prompts 0 0"});
    // Answered: later ticks do nothing.
    Tick(0, 0, CTileRound::kClaimClock);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
}

TEST_F(RoundPlayerTest, ThreeTimeOutsTurnAutoPlayOn)
{
    // None of these tiles completes the hand, so each turn ends in a plain time-out with the drawn
    // tile thrown.
    const uint8_t draws[] = {0x17, 0x18, 0x27};
    for (int i = 0; i < 3; ++i) {
        OwnTurn(draws[i]);
        Tick(0, 5, CTileRound::kDiscardClock);
        ExpectInOrder({"sound GAME_WARN"});
        Tick(0, 0, CTileRound::kDiscardClock);
        const uint8_t display = CTileCode::ToDisplay(draws[i]);
        ExpectInOrder({"send 105 code=2 param=0 serial=" + std::to_string(m_serial - 1) + " tile=" + Hex(draws[i]),
                       "tilevoice 0 " + Hex(display)});
        const auto system = Lines("system");
        if (i < 2) {
            // Adding i to the character 1 gives the count shown to the player, 1 and then 2. The
            // third time-out has no such line.
            const std::string expected =
                std::string("system 您第") + char('1' + i) + "次出牌超时，超时大于两次后系统将自动托管！";
            EXPECT_EQ(system, std::vector<std::string>{expected}) << "time-out " << i + 1;
            EXPECT_FALSE(round.IsAutoPlay());
        } else {
            EXPECT_TRUE(system.empty()) << "got " << Dump() << "expected no line on the third time-out";
            ExpectInOrder({"autoplay on"});
            EXPECT_TRUE(round.IsAutoPlay());
            // The count is back at 0, not 3, because switching auto-play on clears it.
            EXPECT_EQ(round.TimeoutCount(), 0);
        }
        ServerTakesOwnDiscard(draws[i]);
    }
}

// The clock starts at 20, so the tick at 19 must do nothing and the one at 18 must throw the drawn
// tile. No system line may appear, because this early throw does not count as a time-out.
TEST_F(RoundPlayerTest, AutoPlayDiscardsAtEighteenSecondsAndPassesClaims)
{
    rec.log.clear();
    round.SetAutoPlay(true);
    ExpectInOrder({"autoplay on"});
    OwnTurn(0x17);
    ExpectInOrder({"send 105 code=128 param=0 serial=4 tile=00", "clock 2001 chair=0 20"});
    Tick(0, 19, CTileRound::kDiscardClock);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
    Tick(0, 18, CTileRound::kDiscardClock);
    ExpectInOrder({"send 105 code=2 param=0 serial=4 tile=17"});
    ExpectAbsent({"system"});
    ServerTakesOwnDiscard(0x17);

    // A winning discard of another chair is passed, not claimed.
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(3, 0x45, round.WallCount() - 1, m_serial++)));
    ASSERT_TRUE(Turn());
    // The serial is not advanced here, so the expected pass carries m_serial itself. It goes out
    // as soon as the discard arrives, without a tick of the claim clock.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_DISCARD, 0, 0x45, 3, m_serial)));
    ExpectInOrder({"post action 0 00", "send 105 code=1 param=0 serial=" + std::to_string(m_serial) + " tile=00"});
    EXPECT_TRUE(Lines("offer").empty()) << "got " << Dump();
}

// The drawn 0x45 completes the hand, yet auto-play must not send action code 64, the win. The
// message with code 128 is what has to go out.
TEST_F(RoundPlayerTest, AutoPlayDeclaresAKongButNotASelfDrawnWin)
{
    rec.log.clear();
    round.SetAutoPlay(true);
    OwnTurn(0x45);
    ExpectInOrder({"send 105 code=128 param=0 serial=4 tile=00"});
    ExpectAbsent({"send 105 code=64 param=0 serial=4 tile=00"});
}

TEST_F(RoundPlayerTest, SwitchingAutoPlayOnInTurnRestartsTheDiscardClock)
{
    OwnTurn(0x17);
    rec.log.clear();
    round.SetAutoPlay(true);
    ExpectInOrder({"autoplay on", "clock 2001 chair=0 20"});
    rec.log.clear();
    // The second call asks for the state already set. Restarting the clock here would give the
    // player extra time, so the log must stay empty.
    round.SetAutoPlay(true);
    EXPECT_TRUE(rec.log.empty()) << "got " << Dump() << "expected nothing when the state stays";
}

// With 0x17 drawn, throwing it back is the one way to stay ready, so the candidates are just 07.
// The test follows the declaration into the next turn, where it must neither be sent again nor
// computed again.
TEST_F(RoundPlayerTest, ListenDeclaredWithTheFirstDiscardAndKept)
{
    OwnTurn(0x17);
    rec.log.clear();
    round.ArmListen();
    ExpectInOrder({"listen tiles [07]"});
    ASSERT_TRUE(round.IsListenArmed());
    Discard(0x01);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected a discard that breaks the hand ignored";
    Discard(0x07);
    ExpectInOrder({"send 107 chair=0", "send 105 code=2 param=0 serial=4 tile=17"});
    EXPECT_TRUE(round.IsListenDeclared());
    ServerTakesOwnDiscard(0x17);
    ASSERT_TRUE(Feed(TILE_SC_LISTEN, tagTileListen{0}));
    EXPECT_EQ(round.Rules().listening[0], 1);

    // Next turn: the declaration stands; the clock discards the drawn tile.
    OwnTurn(0x27);
    EXPECT_TRUE(Lines("listen tiles").empty()) << "got " << Dump() << "expected no new candidates";
    // Once declared, the clock falls back to the drawn tile, 0x27, as the candidate list no longer
    // decides.
    Tick(0, 0, CTileRound::kDiscardClock);
    ExpectInOrder({"send 105 code=2 param=0 serial=" + std::to_string(m_serial - 1) + " tile=27"});
    ExpectAbsent({"send 107 chair=0"});
    EXPECT_TRUE(round.IsListenArmed() && round.IsListenDeclared());
}

// Arming outside the own turn just keeps the wish; the candidates need the fourteenth tile and
// appear after the draw.
TEST_F(RoundPlayerTest, ListenArmedBetweenTurnsIsComputedAtTheOwnTurn)
{
    rec.log.clear();
    round.ArmListen();
    EXPECT_TRUE(round.IsListenArmed());
    EXPECT_TRUE(rec.log.empty()) << "got " << Dump() << "expected nothing before the own turn";
    // Circles 4 drawn beside 1-2-3: throwing circles 1 or 4 keeps the hand ready.
    OwnTurn(0x34);
    ExpectInOrder({"listen tiles [21 24]", "clock 2001 chair=0 20"});
    EXPECT_EQ(round.CurrentTile(), 0x24);
    // The clock throws the first candidate, not the drawn tile, and declares with it.
    Tick(0, 0, CTileRound::kDiscardClock);
    // The first candidate, display 21, goes out as wire 31, although the drawn tile was 34. The
    // declaration comes before the discard.
    ExpectInOrder({"send 107 chair=0", "send 105 code=2 param=0 serial=4 tile=31"});
}

// A declared hand may not change, so refusing the win on 0x45 also throws that tile. Both messages
// carry the serial of the draw, and the pass has to come first.
TEST_F(RoundPlayerTest, ListenPassOnADrawnWinSendsThePassThenTheDiscard)
{
    OwnTurn(0x17);
    round.ArmListen();
    Discard(0x07);
    ServerTakesOwnDiscard(0x17);
    OwnTurn(0x45);
    ExpectInOrder({"offer 00 mask 32 kongs []", "clock 2001 chair=0 20"});
    Press(CTileRound::kPanelPass);
    const auto sent = Lines("send");
    const std::vector<std::string> expected = {
        "send 105 code=1 param=0 serial=" + std::to_string(m_serial - 1) + " tile=00",
        "send 105 code=2 param=0 serial=" + std::to_string(m_serial - 1) + " tile=45"};
    EXPECT_EQ(sent, expected);
}

TEST_F(RoundPlayerTest, ListenWithoutCandidatesIsDisarmed)
{
    // A ready hand: only bamboo 9 may go.
    OwnTurn(0x29);
    rec.log.clear();
    round.ArmListen();
    ExpectInOrder({"listen tiles [19]"});
    EXPECT_TRUE(round.IsListenArmed());

    // The fixture round already has a ready hand, so the second half uses a fresh round dealt
    // fourteen tiles as banker, which can look for candidates without a draw.
    CRoundRecorder other;
    CTileRound fresh(other, other);
    // Scattered odd tiles: no discard leaves it one tile from winning.
    const tagTileRoundStart start =
        RoundStartRecord(0, {0x11, 0x13, 0x15, 0x17, 0x19, 0x21, 0x23, 0x25, 0x27, 0x29, 0x31, 0x33, 0x35, 0x37});
    ASSERT_TRUE(fresh.OnTableCommand(TILE_SC_ROUND_START, &start, sizeof(start)));
    other.log.clear();
    fresh.ArmListen();
    EXPECT_FALSE(fresh.IsListenArmed());
    EXPECT_NE(std::find(other.log.begin(), other.log.end(), "listen button off"), other.log.end());
}

// The offer appears in one of two places: on the separate button when no action panel is open, or
// on the panel when a win is being offered at the same time.
TEST_F(RoundPlayerTest, ListenIsOfferedAtTheOwnTurnWhenADiscardKeepsTheHandReady)
{
    struct Case
    {
        const char* what;
        uint8_t drawn;
        bool autoPlay;
        const char* offer;  // nullptr: none
    } const cases[] = {
        {"characters 7 beside a ready hand", 0x17, false, "listen button on"},
        {"red dragon: a self-drawn win, the panel is up", 0x45, false, "panel listen on"},
        {"auto-play plays for the player", 0x17, true, nullptr},
    };
    for (const Case& c : cases) {
        // Feeds a new round start and sets m_serial back to 4, so each case begins from the same
        // table.
        SetUp();
        round.SetAutoPlay(c.autoPlay);
        OwnTurn(c.drawn);
        const auto offers = Lines("listen button on");
        const auto panelOffers = Lines("panel listen on");
        if (c.offer == nullptr) {
            EXPECT_TRUE(offers.empty() && panelOffers.empty()) << c.what << ": got " << Dump();
        } else {
            ExpectInOrder({c.offer});
        }
        // Auto-play is switched off so that it does not carry over into the next case, which
        // reuses the same round.
        round.SetAutoPlay(false);
    }
    // Not on another chair's turn, nor before the round's first own turn.
    SetUp();
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(3, 0x17, round.WallCount() - 1, m_serial++)));
    ASSERT_TRUE(Turn());
    ExpectAbsent({"listen button on", "panel listen on"});
}

// After the pung two of the eleven remaining tiles, 0x45 and 0x46, stand alone beside three runs.
// Throwing either leaves the hand waiting for a match to the other, so listen must be offered
// although no tile was drawn.
TEST_F(RoundPlayerTest, ListenOfferedAfterAClaimThatMustDiscard)
{
    // The own chair pungs west from chair 1 with a hand that is then one tile from winning.
    CRoundRecorder other;
    CTileRound fresh(other, other);
    const tagTileRoundStart start =
        RoundStartRecord(1, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x43, 0x43, 0x45, 0x46});
    ASSERT_TRUE(fresh.OnTableCommand(TILE_SC_ROUND_START, &start, sizeof(start)));
    ASSERT_TRUE(fresh.OnTableCommand(TILE_SC_TURN, nullptr, 0));
    const tagTileActionNotice discard = ActionRecord(1, TILE_ACT_DISCARD, 0, 0x43, 1, 2);
    ASSERT_TRUE(fresh.OnTableCommand(TILE_SC_ACTION, &discard, sizeof(discard)));
    other.log.clear();
    const tagTileActionNotice pung = ActionRecord(0, TILE_ACT_PUNG, 0, 0x43, 0, 3);
    ASSERT_TRUE(fresh.OnTableCommand(TILE_SC_ACTION, &pung, sizeof(pung)));
    EXPECT_NE(std::find(other.log.begin(), other.log.end(), "listen button on"), other.log.end())
        << "got no listen offer after the pung";
}

// Disarming clears the candidates but leaves the button, so the player can arm again in the same
// turn. The final throw is made while disarmed: it removes the offer and must not send message
// 107.
TEST_F(RoundPlayerTest, RightClickDisarmsListenButKeepsTheOffer)
{
    OwnTurn(0x17);
    round.ArmListen();
    rec.log.clear();
    round.CancelListen();
    EXPECT_FALSE(round.IsListenArmed());
    EXPECT_TRUE(round.ListenCandidates().empty());
    // The hand shows every tile again and the offer stands: nothing is hidden or disabled.
    ExpectInOrder({"listen tiles []", "listen button on"});
    ExpectAbsent({"listen button off", "panel listen off"});
    // Arming again works as before, and a discard that is not a declaration ends the offer.
    round.ArmListen();
    EXPECT_TRUE(round.IsListenArmed());
    round.CancelListen();
    Discard(0x07);
    ExpectInOrder({"listen button off", "panel listen off", "send 105 code=2 param=0 serial=4 tile=17"});
    ExpectAbsent({"send 107 chair=0"});
}

// Cancels twice, before and after the declaring discard. The first clears the armed state; the
// second must change nothing.
TEST_F(RoundPlayerTest, ListenCancelledBeforeADeclarationOnly)
{
    OwnTurn(0x17);
    round.ArmListen();
    round.CancelListen();
    EXPECT_FALSE(round.IsListenArmed());
    EXPECT_TRUE(round.ListenCandidates().empty());
    round.ArmListen();
    Discard(0x07);
    ASSERT_TRUE(round.IsListenDeclared());
    round.CancelListen();
    EXPECT_TRUE(round.IsListenArmed()) << "a declared listen stays until the round ends";
}

// The discarded 0x45 could also be punged with the own pair, and an undeclared hand is offered
// mask 40 for it. After the declaration the mask is 32, the win alone.
TEST_F(RoundPlayerTest, ListenArmedOnAWinningDiscardOffersHuOnly)
{
    OwnTurn(0x17);
    round.ArmListen();
    Discard(0x07);
    ServerTakesOwnDiscard(0x17);
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(3, 0x45, round.WallCount() - 1, m_serial++)));
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_DISCARD, 0, 0x45, 3, m_serial)));
    ExpectInOrder({"clock 202 chair=0 10", "prompts 0 0", "offer 00 mask 32 kongs []"});
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
    // A discard it cannot win on is passed at once.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(3, TILE_ACT_PASS, 0, 0, 2, m_serial + 1)));
    ASSERT_TRUE(Feed(TILE_SC_DRAW, DrawRecord(2, 0x25, round.WallCount() - 1, m_serial + 2)));
    ASSERT_TRUE(Turn());
    // 0x25 does not complete the hand, so there is nothing to offer and the pass is sent without
    // opening the panel. Serials are counted by hand from m_serial here, this record being
    // m_serial + 3.
    ASSERT_TRUE(Feed(TILE_SC_ACTION, ActionRecord(2, TILE_ACT_DISCARD, 0, 0x25, 2, m_serial + 3)));
    ExpectInOrder({"send 105 code=128 param=0 serial=" + std::to_string(m_serial + 3) + " tile=00", "post action 0 00",
                   "send 105 code=1 param=0 serial=" + std::to_string(m_serial + 3) + " tile=00"});
}

TEST_F(RoundPlayerTest, FrameResetLeavesNoStateOfTheLastTable)
{
    OwnTurn(0x17);
    // Makes sure there is a turn and a hand to lose, or the checks after the reset would prove
    // nothing.
    ASSERT_TRUE(round.MayDiscard());
    ASSERT_NE(round.OwnTileTotal(), 0u);
    round.OnFrameReset();
    EXPECT_EQ(round.CurrentChair(), CTileRound::kNoChair);
    EXPECT_EQ(round.WallCount(), 0);
    EXPECT_EQ(round.Wall().Taken(), 0u);
    EXPECT_EQ(round.Wall().HeadSide(), 0);
    EXPECT_EQ(round.Wall().TailSide(), 0);
    EXPECT_EQ(round.OwnTileTotal(), 0u);
    EXPECT_EQ(round.CurrentTile(), 0);
    EXPECT_FALSE(round.MayDiscard());
    // Nothing of the old table is thrown: a discard after the reset is ignored.
    Discard(0x07);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump();
}

TEST_F(RoundPlayerTest, ReadyClockGetsThePlayerReady)
{
    // The warning starts at 5 seconds, so the tick at 6 must leave the log empty.
    Tick(0, 5, CTileRound::kReadyClock);
    ExpectInOrder({"sound GAME_WARN"});
    Tick(0, 6, CTileRound::kReadyClock);
    EXPECT_TRUE(rec.log.empty()) << "got " << Dump();
    rec.log.clear();
    EXPECT_FALSE(round.OnClockTick(0, 0, CTileRound::kReadyClock));
    // The ready message is expected last, after the table has been emptied. The banker value 65535
    // is how kNoChair appears in the log.
    ExpectInOrder({"kill 200", "kill idle", "start button off", "hide actions", "hide result", "banker 65535",
                   "own [] current 00", "wall 0 0,0,36", "ready"});
    EXPECT_EQ(round.CurrentChair(), CTileRound::kNoChair);
    EXPECT_EQ(round.OwnTileTotal(), 0u);
}

// The tick at 18 throws a tile just for an armed listen or auto-play, and neither is on here. At
// zero the drawn tile goes, and this clock counts the time-out as the discard clock does.
TEST_F(RoundPlayerTest, RejoinClockDiscardsTheCurrentTile)
{
    OwnTurn(0x17);
    Tick(0, 18, CTileRound::kRejoinClock);
    EXPECT_TRUE(Lines("send").empty()) << "got " << Dump() << "expected no discard at 18 s without auto-play";
    Tick(0, 0, CTileRound::kRejoinClock);
    ExpectInOrder({"send 105 code=2 param=0 serial=4 tile=17", "system 您第1次出牌超时，超时大于两次后系统将自动托管！",
                   "sound GAME_WARN"});
}
}  // namespace
