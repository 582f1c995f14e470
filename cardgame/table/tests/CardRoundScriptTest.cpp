// Whole rounds fed as server records; each step checks what the client sent, said and showed.
#include "CardTableRecorder.h"

#include <gtest/gtest.h>

using namespace cardtable_test;

namespace {

// A 20-card banker hand without a winning claim or a 溜.
const std::initializer_list<uint8_t> kBankerHand = {S(1), S(2), S(3), S(4), S(5), S(6), S(8), S(9), S(9), S(10),
                                                    B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8), B(9), B(10)};
// 19 cards: two of 四 (bump), 二 三 五 六 around 四 (three runs).
const std::initializer_list<uint8_t> kClaimHand = {S(2), S(3), S(4), S(4), S(5), S(6), S(8), S(9),  B(1), B(1),
                                                   B(2), B(3), B(5), B(5), B(6), B(8), B(9), B(10), B(10)};

// The second argument is the player's gender, which picks the voice: chairs 0 and 2 speak with
// BOY1 names and chair 1 with GIRL1 names. The nicknames come back in the chat lines of the
// round-end test.
void SeatThree(CRecordingHost& host)
{
    host.Seat(0, true, "老张");
    host.Seat(1, false, "小美");
    host.Seat(2, true, "阿强");
}

}  // namespace

// ---- the deal ---------------------------------------------------------------------------------

struct DealCase
{
    const char* name;
    uint16_t me;
    uint8_t banker;
    // 20 for the banker, who starts with one card more, and 19 for the others.
    uint32_t ownCount;
    // Seat 0 is left, 1 right and 2 the own seat at the bottom. Banker chair 0 therefore appears
    // at seat 2 for itself, at seat 1 for chair 1 and at seat 0 for chair 2.
    int clockSeat;
    bool playHint;
};

class CardDealTest : public ::testing::TestWithParam<DealCase>
{};

// Feeds one round-start record as seen from chair c.me and compares the rules, the frame status,
// the buttons, the clock and the sound with the row of the table. The banker and the own chair
// vary independently of the hand, which has no winning claim.
TEST_P(CardDealTest, DealSetsTheTableAndAnswersNoWin)
{
    const DealCase& c = GetParam();
    Table t;
    SeatThree(t.host);
    t.host.me = c.me;
    std::vector<uint8_t> hand(kBankerHand);
    // The shared hand has 20 cards, so a player who is not the banker gets it without its last
    // one. The cards copied must agree with dealtCount.
    if (c.ownCount == 19)
        hand.pop_back();
    tagCardRoundStart record{};
    record.wallCount = 40;
    record.dealtCount = c.ownCount;
    std::copy(hand.begin(), hand.end(), record.cards);
    record.banker = c.banker;
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, Bytes(record)));

    const CCardRules& rules = t.Rules();
    // The record holds the cards of the own chair alone. The counts of the other two hands have to
    // follow from who the banker is.
    for (uint8_t chair = 0; chair < 3; ++chair)
        EXPECT_EQ(rules.hands[chair].count, chair == c.me       ? c.ownCount
                                            : chair == c.banker ? 20u
                                                                : 19u)
            << "chair " << int(chair);
    EXPECT_EQ(rules.currentChair, c.banker);
    EXPECT_EQ(rules.wallCount, 40);
    EXPECT_EQ(t.host.frameStatus, CARD_SCENE_PLAY);
    // The automatic 'no win' answer goes out at once, with the serial of a fresh round.
    EXPECT_EQ(t.host.sent, (std::vector<Sent>{{CARD_ACT_NO_HU, 1, 0, 0, 0, 0}})) << Describe(t.host.sent);
    // With no win to claim there is nothing to cancel, so the client has already answered by
    // itself and the button stays hidden.
    EXPECT_FALSE(t.host.Shown(IDC_CARD_CANCEL));
    EXPECT_FALSE(t.host.Shown(IDC_CARD_START));
    EXPECT_EQ(t.host.Shown(IDC_CARD_PLAY_HINT), c.playHint);
    EXPECT_EQ(t.table.clockSeat, c.clockSeat);
    EXPECT_EQ(t.host.sounds, (std::vector<std::string>{"GAME_START"}));
    // All 20 slots are expected to be 1, including the last one when the hand has 19 cards.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(t.table.playable[i], 1);
    // Sorted ascending.
    for (uint32_t i = 1; i < rules.hands[c.me].count; ++i)
        EXPECT_LE(rules.hands[c.me].cards[i - 1].Byte(), rules.hands[c.me].cards[i].Byte());
}

INSTANTIATE_TEST_SUITE_P(Deals, CardDealTest,
                         ::testing::Values(DealCase{"banker", 0, 0, 20, 2, true},
                                           DealCase{"not_banker_before", 1, 0, 19, 1, false},
                                           DealCase{"not_banker_after", 2, 0, 19, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- size checks -------------------------------------------------------------------------------

TEST(CardRecordSizeTest, ShortOrUnknownRecordsAreRefusedAndChangeNothing)
{
    // Sends records of wrong sizes and unknown codes to a table in the middle of a round, then
    // checks that the round is as it was. Each case deals afresh, so one case cannot hide the
    // damage of another.
    struct Case
    {
        uint16_t sub;
        size_t size;
        // The two accepted rows have size 0: an empty meld list and a refresh are complete without
        // data. They must leave the checked values alone as well.
        bool accepted;
    } const cases[] = {
        {CARD_SC_ROUND_START, 29, false},
        {CARD_SC_ACTION, 12, false},
        {CARD_SC_MELDS, 14, false},
        {CARD_SC_MELDS, 0, true},
        {CARD_SC_ROUND_END, 198, false},
        {CARD_CS_ACTION, 10, false},
        {106, 13, false},
        {CARD_SC_REFRESH, 0, true},
    };
    for (const Case& c : cases) {
        Table t;
        SeatThree(t.host);
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
        t.host.TakeSent();
        t.host.sounds.clear();
        const uint32_t serial = t.Rules().serial;
        const uint8_t wall = t.Rules().wallCount;
        const uint32_t handCount = t.Rules().hands[0].count;
        // Filled with ones rather than zeros, so that a record read by mistake would have visible
        // values. For size 0 the pointer may be null, so an accepted empty command must not read
        // through it.
        std::vector<uint8_t> bytes(c.size, 0x01);
        EXPECT_EQ(t.table.OnTableCommand(c.sub, bytes.data(), static_cast<uint16_t>(c.size)), c.accepted)
            << "sub " << c.sub << " size " << c.size;
        EXPECT_EQ(t.Rules().serial, serial);
        EXPECT_EQ(t.Rules().wallCount, wall) << "sub " << c.sub;
        EXPECT_EQ(t.Rules().hands[0].count, handCount);
        EXPECT_EQ(t.table.gameStatus, CARD_SCENE_PLAY);
        EXPECT_TRUE(t.host.sent.empty()) << "sub " << c.sub << ": " << Describe(t.host.sent);
    }
    // Snapshots of the wrong size are refused for both statuses. playSnapshotSeen must stay 0,
    // because a watcher's client takes that value as leave to follow the commands.
    for (uint8_t status : {CARD_SCENE_FREE, CARD_SCENE_PLAY}) {
        Table t;
        std::vector<uint8_t> bytes(status == CARD_SCENE_FREE ? 23 : 295, 0);
        EXPECT_FALSE(t.table.OnTableSnapshot(status, false, bytes.data(), static_cast<uint16_t>(bytes.size())));
        EXPECT_EQ(t.table.playSnapshotSeen, 0);
    }
}

// ---- playing a card ----------------------------------------------------------------------------

TEST(CardPlayTest, ClickPlaysHoverCardOnceUntilTheServerAnswers)
{
    Table t;
    SeatThree(t.host);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
    t.host.TakeSent();
    ASSERT_TRUE(t.table.OwnFlags() & CARD_ACT_PLAY);

    // The hand is sorted from 0 upwards, so index 4 is the fifth card.
    t.table.SetHoverIndex(4);  // 五
    t.table.OnPlayerAction(CARD_ACT_PLAY);
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_PLAY, 1, S(5), 0, 0, 0}}));
    // The card stays in the rules' hand until the server answers; the view just leaves this
    // position out. That is why 19 cards are shown while the hand still holds 20, and why shown
    // index 4 now means hand index 5, the 六.
    EXPECT_EQ(t.table.pendingIndex, 4);
    EXPECT_EQ(t.table.hoverIndex, -1);
    EXPECT_EQ(t.table.ShownHandCount(), 19);
    EXPECT_EQ(t.table.ShownHandCard(4).Byte(), S(6)) << "the hand closes up over the played card";

    // A second click while the first card waits sends nothing.
    t.table.SetHoverIndex(0);
    t.table.OnPlayerAction(CARD_ACT_PLAY);
    EXPECT_TRUE(t.host.sent.empty()) << Describe(t.host.sent);

    // The server's answer clears the pending card and speaks it in the player's voice.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_PLAY, S(5), 0, 7)));
    EXPECT_EQ(t.table.pendingIndex, -1);
    // The hand shrinks here, on the server's record, and not at the click.
    EXPECT_EQ(t.Rules().hands[0].count, 19u);
    EXPECT_EQ(t.Rules().tableCard.Byte(), S(5));
    EXPECT_EQ(t.host.sounds.back(), "BOY1_FIVE");
    // The fourth argument of Action names the chair whose turn it is now. It is chair 0 again, so
    // the clock runs at the own seat.
    EXPECT_EQ(t.table.clockSeat, 2);
    // Own played card on the table: only 取消 is possible, which hides the button; 'no win' answers.
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_NO_HU, 1, 0, 0, 0, 7}}));
    EXPECT_FALSE(t.host.Shown(IDC_CARD_CANCEL));
}

// A pending position points into the current hand, so whatever replaces or ends that hand must
// drop it. Otherwise the view would leave out an unrelated card and further clicks would stay
// blocked.
TEST(CardPlayTest, PendingCardIsClearedByRoundStartRoundEndAndSnapshot)
{
    tagCardRoundResult drawn{};
    drawn.winner = CARD_CHAIR_NONE;
    // The snapshot's hand has three cards, and position 0 exists in it too, so a leftover index
    // would hide a real card.
    const tagCardScenePlay scene = ScenePlay(0, 0, 0, {S(1), S(2), S(3)});
    // Case 0 deals again, case 1 ends the round and case 2 restores a snapshot.
    for (int which = 0; which < 3; ++which) {
        Table t;
        SeatThree(t.host);
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
        t.table.SetHoverIndex(0);
        t.table.OnPlayerAction(CARD_ACT_PLAY);
        // Makes sure that a card is pending before the event that has to clear it.
        ASSERT_EQ(t.table.pendingIndex, 0);
        if (which == 0)
            ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
        else if (which == 1)
            ASSERT_TRUE(t.Command(CARD_SC_ROUND_END, Bytes(drawn)));
        else
            ASSERT_TRUE(t.Snapshot(CARD_SCENE_PLAY, scene));
        EXPECT_EQ(t.table.pendingIndex, -1) << "case " << which;
    }
}

// Watches chair 1 act from chair 2. A played card is spoken in the acting player's voice, with _W
// added for a big card, while a draw and another chair's pass stay silent.
TEST(CardPlayTest, ButtonsAndVoicesFollowTheActingChair)
{
    // Own chair 2 (a woman's seat for chair 1); the acting chair's voice and mark.
    struct Case
    {
        uint16_t code;
        uint8_t card;
        const char* voice;  // nullptr: none
        uint32_t mark;
    } const cases[] = {
        {CARD_ACT_PLAY, B(7), "GIRL1_SECEN_W", 0},
        {CARD_ACT_PLAY, S(10), "GIRL1_TEN", 0},
        {CARD_ACT_CANCEL, 0, nullptr, 0},  // PASS only for the own chair
        {CARD_ACT_DRAW, S(3), nullptr, 0},
    };
    for (const Case& c : cases) {
        Table t;
        SeatThree(t.host);
        t.host.me = 2;
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(1, kClaimHand)));
        // Drops the sound of the deal, so the list holds what the action itself played.
        t.host.sounds.clear();
        ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, c.code, c.card, 1, 3)));
        if (c.voice)
            EXPECT_EQ(t.host.sounds, (std::vector<std::string>{c.voice})) << c.code;
        else
            EXPECT_TRUE(t.host.sounds.empty()) << c.code << ": " << (t.host.sounds.empty() ? "" : t.host.sounds[0]);
        EXPECT_EQ(t.table.actionMarks[1], c.mark);
    }
}

// ---- claims: eat through the popup, bump, 歪, 溜 -------------------------------------------------

class CardClaimTest : public ::testing::Test
{
protected:
    // Leaves the own chair with an open claim on 四: two of them in the hand allow a bump, and 二 三
    // 五 六 allow three runs. Answers sent from here carry serial 21, the last one the server gave.
    void SetUp() override
    {
        SeatThree(t.host);
        t.host.me = 0;
        // Chair 1 is the banker and plays 四; chair 0 (own) plays after it.
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(1, kClaimHand)));
        ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_PLAY, S(4), 1, 21)));
        // Discards the client's automatic answers, so the tests below see just what their own
        // clicks send.
        t.host.TakeSent();
    }
    Table t;
};

// Runs the eat from button to answer in two steps: the button fills the options and shows the
// popup, and OnMeldChoice sends the option under the mouse. The test calls MouseMove, Release and
// OnMeldChoice itself, in the order a click in the popup needs.
TEST_F(CardClaimTest, EatWithThreeOptionsThroughThePopup)
{
    const uint16_t flags = t.table.OwnFlags();
    ASSERT_TRUE(flags & CARD_ACT_EAT) << flags;
    EXPECT_TRUE(t.host.Shown(IDC_CARD_EAT));
    EXPECT_TRUE(t.host.Shown(IDC_CARD_CANCEL));

    t.table.OnPlayerAction(CARD_ACT_EAT);
    EXPECT_TRUE(t.host.sent.empty()) << "opening the choice sends nothing";
    const CCardMeldChoice& choice = t.table.choice;
    ASSERT_EQ(t.host.popupShown, 1);
    EXPECT_EQ(choice.mode, CCardMeldChoice::MODE_EAT);
    ASSERT_EQ(choice.optionCount, 3);
    // The popup is 6 pixels of frame plus 30 for each option: 3 * 30 + 6 = 96.
    EXPECT_EQ(choice.Width(), 96);
    // Indexed by option and then row, while the choice stores rows first: the cards of one option
    // stand below each other in a column.
    const uint8_t expected[3][3] = {{S(4), S(5), S(6)}, {S(3), S(4), S(5)}, {S(2), S(3), S(4)}};
    for (int option = 0; option < 3; ++option)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(choice.rows[row].cards[option].Byte(), expected[option][row]) << option << "," << row;

    // x 59 falls in the second column, the run 三 四 五, and the answer below carries 2 for it.
    EXPECT_TRUE(t.table.choice.MouseMove(59, 10));
    ASSERT_TRUE(t.table.choice.Release());
    t.table.OnMeldChoice();
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_EAT, 2, 0, 0, 0, 21}}));
    // Once the answer is sent the choice is idle and the button is hidden, without waiting for the
    // server.
    EXPECT_EQ(choice.mode, CCardMeldChoice::MODE_IDLE);
    EXPECT_FALSE(t.host.Shown(IDC_CARD_EAT));

    // Shown again: the earlier choice is gone, so a release before any move sends nothing.
    t.table.OnPlayerAction(CARD_ACT_EAT);
    // Reopening must forget the option chosen before, or a release without a move would send it a
    // second time.
    EXPECT_EQ(choice.hoverIndex, -1);
    EXPECT_FALSE(t.table.choice.Release());
    // A release to the right of the last option sends nothing either.
    t.table.choice.MouseMove(30, 10);
    // The move to x 30 is over a column, so this one must also clear that selection. Three columns
    // of 30 end at x 90, though the popup is 96 wide.
    t.table.choice.MouseMove(90, 10);
    EXPECT_FALSE(t.table.choice.Release());
    EXPECT_TRUE(t.host.sent.empty()) << Describe(t.host.sent);
}

// The bump goes out directly, without a popup. Its card field is whatever the mouse is over: 0
// when the hover index is -1, and 二, the first card of the hand, at index 0.
TEST_F(CardClaimTest, BumpSendsTheHoverCardOrZero)
{
    ASSERT_TRUE(t.table.OwnFlags() & CARD_ACT_BUMP);
    t.table.OnPlayerAction(CARD_ACT_BUMP);
    t.table.SetHoverIndex(0);
    t.table.OnPlayerAction(CARD_ACT_BUMP);
    EXPECT_EQ(t.host.TakeSent(),
              (std::vector<Sent>{{CARD_ACT_BUMP, 1, 0, 0, 0, 21}, {CARD_ACT_BUMP, 1, S(2), 0, 0, 21}}));
    // The server's bump: a mark for chair 0, and the voice.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_BUMP, 0, 0, 22)));
    EXPECT_EQ(t.table.actionMarks[0], CARD_ACT_BUMP);
    // Chair 1's earlier play left no mark, and the bump must not set one at the wrong chair.
    EXPECT_EQ(t.table.actionMarks[1], 0u);
    EXPECT_EQ(t.host.sounds.back(), "BOY1_BUMP");
    // The record's card field is 0, yet the meld is entered for chair 0, so the melds follow from
    // the table's state and not from that field.
    ASSERT_EQ(t.Rules().melds[0].size(), 1u);
    EXPECT_EQ(t.Rules().melds[0][0].kind, tagCardMeld::KIND_BUMP);
}

// A pass has two halves: the click hides the buttons and sends the answer, and the voice waits for
// the server's record.
TEST_F(CardClaimTest, CancelHidesTheButtonsAndPasses)
{
    t.table.OnPlayerAction(CARD_ACT_CANCEL);
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_CANCEL, 1, 0, 0, 0, 21}}));
    // Counts through the control ids, so it relies on the buttons from IDC_CARD_CANCEL to
    // IDC_CARD_LIU being numbered in one run.
    for (unsigned id = IDC_CARD_CANCEL; id <= IDC_CARD_LIU; ++id)
        EXPECT_FALSE(t.host.Shown(id)) << id;
    // The own pass is spoken when the server announces it.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_CANCEL, 0, 0, 22)));
    EXPECT_EQ(t.host.sounds.back(), "BOY1_PASS");
}

class CardDrawnCardTest : public ::testing::Test
{
protected:
    // Own chair 0 is to draw; the hand holds three 八 and two 九.
    void SetUp() override
    {
        SeatThree(t.host);
        // A snapshot puts the table straight into the draw phase with a chosen hand, which saves
        // playing a round up to that point. The serial stays 0, because a snapshot does not set
        // it.
        tagCardScenePlay scene = ScenePlay(0, 0, 1, {S(1), S(2), S(3), S(8), S(8), S(8), S(9), S(9), B(4), B(5), B(6)});
        scene.phase = CCardRules::PHASE_DRAW;
        ASSERT_TRUE(t.Snapshot(CARD_SCENE_PLAY, scene));
        t.host.TakeSent();
    }
    Table t;
};

TEST_F(CardDrawnCardTest, DrawButtonThenWaiOnADrawnNine)
{
    // Compared for equality: while a draw is due, no other action is open to the player.
    EXPECT_EQ(t.table.OwnFlags(), CARD_ACT_DRAW);
    EXPECT_TRUE(t.host.Shown(IDC_CARD_DRAW));
    t.table.OnPlayerAction(CARD_ACT_DRAW);
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_DRAW, 1, 0, 0, 0, 0}}));
    // After the click the button is disabled, so the same draw cannot be asked for twice while the
    // server has not answered.
    EXPECT_FALSE(t.host.buttons[IDC_CARD_DRAW].enabled);

    // The drawn 九 joins the two in the hand, which makes the three that 歪 needs. The record's
    // serial 30 is then the one the answer must carry.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_DRAW, S(9), 0, 30)));
    const uint16_t flags = t.table.OwnFlags();
    ASSERT_TRUE(flags & CARD_ACT_WAI) << flags;
    EXPECT_TRUE(t.host.Shown(IDC_CARD_WAI));
    // Drops what the client sent by itself on the draw, leaving the answer to the button.
    t.host.TakeSent();
    t.table.OnPlayerAction(CARD_ACT_WAI);
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_WAI, 1, 0, 0, 0, 30}}));
}

// Three 八 in the hand and the drawn one make the four of a 溜. The choice goes through the popup as
// with eating, but the answer names the card as well as the kind.
TEST_F(CardDrawnCardTest, LiuOnADrawnEightThroughThePopup)
{
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_DRAW, S(8), 0, 31)));
    ASSERT_TRUE(t.table.OwnFlags() & CARD_ACT_LIU);
    t.host.TakeSent();
    t.table.OnPlayerAction(CARD_ACT_LIU);
    const CCardMeldChoice& choice = t.table.choice;
    EXPECT_EQ(choice.mode, CCardMeldChoice::MODE_LIU);
    ASSERT_EQ(choice.optionCount, 1);
    // This option fills four rows, one more than a run, with the same card in each.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(choice.rows[row].cards[0].Byte(), S(8)) << row;
    t.table.choice.MouseMove(10, 140);
    ASSERT_TRUE(t.table.choice.Release());
    t.table.OnMeldChoice();
    // Asked before the server's record is applied, since that record changes the hand. The same
    // value serves as the expected parameter and as the kind in the server's answer.
    const uint8_t kind = t.Rules().GetLiuKind(0, CCardCode(S(8)));
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_LIU, kind, S(8), 0, 0, 31}}));
    // The server's 溜 leaves no mark.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_LIU, S(8), 0, 32, kind)));
    EXPECT_EQ(t.table.actionMarks[0], 0u);
    EXPECT_EQ(t.host.sounds.back(), "BOY1_LIU");
}

// Calls the button's handler although the hand has no 溜, and checks that the whole path copes with
// zero options: a popup of the bare 6 pixels, no selection on a move, and no answer.
TEST(CardLiuTest, LiuWithoutOptionsOpensAnEmptyPopup)
{
    Table t;
    SeatThree(t.host);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
    t.host.TakeSent();
    t.table.OnPlayerAction(CARD_ACT_LIU);
    EXPECT_EQ(t.table.choice.mode, CCardMeldChoice::MODE_LIU);
    EXPECT_EQ(t.table.choice.optionCount, 0);
    EXPECT_EQ(t.table.choice.Width(), 6);
    t.table.choice.MouseMove(3, 3);
    EXPECT_FALSE(t.table.choice.Release());
    // Called even though Release was false, so OnMeldChoice itself has to hold back when nothing
    // is selected.
    t.table.OnMeldChoice();
    EXPECT_TRUE(t.host.sent.empty());
}

// The options belong to the card that was on the table under serial 21. As soon as the server
// moves on, even by another chair's pass, an answer chosen from them would no longer fit, so the
// popup has to close.
TEST(CardPopupTest, ServerActionCancelsAnOpenPopup)
{
    Table t;
    SeatThree(t.host);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(1, kClaimHand)));
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_PLAY, S(4), 1, 21)));
    // Set by hand, so that the 0 expected below shows a real change.
    t.table.choice.active = 1;
    t.table.OnPlayerAction(CARD_ACT_EAT);
    ASSERT_TRUE(t.host.popupVisible);
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(2, CARD_ACT_CANCEL, 0, 2, 22)));
    EXPECT_EQ(t.table.choice.active, 0);
    EXPECT_FALSE(t.host.popupVisible);
}

// ---- the turn clock --------------------------------------------------------------------------

struct ClockCase
{
    const char* name;
    bool drawPhase;
    // Read for the cases without a draw phase; the draw case sets up its own turn by snapshot.
    bool ownTurn;
    std::vector<Sent> expected;
};

class CardClockTest : public ::testing::TestWithParam<ClockCase>
{};

// Lets the turn clock run out in three situations and checks that the client acts once, however
// many ticks follow. The second of the clock is driven by OnClockTick with the recorder's time.
TEST_P(CardClockTest, ExpiryActsOnceFromTheTick)
{
    const ClockCase& c = GetParam();
    Table t;
    SeatThree(t.host);
    if (c.drawPhase) {
        tagCardScenePlay scene = ScenePlay(0, 0, 1, {S(1), S(3), S(5)});
        scene.phase = CCardRules::PHASE_DRAW;
        ASSERT_TRUE(t.Snapshot(CARD_SCENE_PLAY, scene));
        ASSERT_TRUE(t.Command(CARD_SC_REFRESH, {}));
        // The draw case starts the clock by hand at the own seat, seat 2.
        t.table.clockSeat = 2;
        t.table.clockStart = t.host.now;
    } else {
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(c.ownTurn ? 0 : 1, kClaimHand)));
        if (!c.ownTurn)
            ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_PLAY, S(4), 1, 21)));
    }
    t.host.TakeSent();
    const uint32_t start = t.table.clockStart;
    // The clock has run out when the elapsed time is greater than 21000, so exactly 21000 is the
    // last moment it is shown. It reads 0 from 20000 on, which leaves one second at 0.
    t.host.now = start + 21000;
    EXPECT_TRUE(t.table.OnClockTick()) << "21 seconds: the clock still shows 0";
    EXPECT_TRUE(t.host.sent.empty());
    // Ticks at 22000, 23000 and 24000 all find the clock expired. The first one acts; the next two
    // must not send again.
    for (int second = 1; second <= 3; ++second) {
        t.host.now = start + 21000 + second * 1000;
        EXPECT_FALSE(t.table.OnClockTick());
    }
    EXPECT_EQ(t.host.sent, c.expected) << Describe(t.host.sent);
}

// The play case sends 二, the first card of the hand, with serial 0 as no action has come yet. In
// the cancel case the clock is running for chair 1, and the player's open claim on 四 is still
// passed.
INSTANTIATE_TEST_SUITE_P(Expiry, CardClockTest,
                         ::testing::Values(ClockCase{"play", false, true, {{CARD_ACT_PLAY, 1, S(2), 0, 0, 0}}},
                                           ClockCase{"draw", true, true, {{CARD_ACT_DRAW, 1, 0, 0, 0, 0}}},
                                           ClockCase{"cancel", false, false, {{CARD_ACT_CANCEL, 1, 0, 0, 0, 21}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Expiry acts once per clock, so a new clock must also renew the right to act. The test lets two
// clocks run out, one after the round start and one after an action.
TEST(CardClockRestartTest, EveryServerActionRestartsTheClockForTheNextChair)
{
    Table t;
    SeatThree(t.host);
    t.host.me = 0;
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(1, kClaimHand)));
    EXPECT_EQ(t.table.clockSeat, 0);  // chair 1 sits left of chair 0
    // 25000 is past the limit of 21000, so this tick uses up the first clock's single action.
    t.host.now += 25000;
    t.table.OnClockTick();
    t.host.TakeSent();
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_PLAY, S(4), 2, 40)));
    // The action passes the turn to chair 2, which sits to the right of chair 0.
    EXPECT_EQ(t.table.clockSeat, 1);
    EXPECT_EQ(t.table.clockStart, t.host.now);
    // Removes the automatic answer to the played 四, so the count below covers the expiry alone.
    t.host.TakeSent();
    t.host.now += 22000;
    t.table.OnClockTick();
    EXPECT_EQ(t.host.sent.size(), 1u) << "a restarted clock may run out again: " << Describe(t.host.sent);
    // The round end stops the clock.
    tagCardRoundResult drawn{};
    drawn.winner = CARD_CHAIR_NONE;
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_END, Bytes(drawn)));
    // -1 means no clock. A tick must then return false, whatever the time is.
    EXPECT_EQ(t.table.clockSeat, -1);
    EXPECT_FALSE(t.table.OnClockTick());
}

// ---- auto-play ----------------------------------------------------------------------------------

TEST(CardAutoPlayTest, OnPlaysAtOnceAndIgnoresButtonsUntilOff)
{
    Table t;
    SeatThree(t.host);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
    t.host.TakeSent();
    // Both arguments matter: 1, 1 switches auto-play on and 0, 0 switches it off, while 0, 1 is
    // the pair reserved for the clock's expiry.
    EXPECT_EQ(t.table.OnAutoPlay(1, 1), 0);
    EXPECT_TRUE(t.host.viewAutoPlay);
    // It is the own turn already, so switching on has to play at once. No server action would
    // follow to trigger it.
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_PLAY, 1, S(1), 0, 0, 0}}));
    // A second request to switch on must not play another card before the server has taken the
    // first.
    EXPECT_EQ(t.table.OnAutoPlay(1, 1), 0);
    EXPECT_TRUE(t.host.sent.empty()) << "already on: " << Describe(t.host.sent);

    // A valid hover card is set, so the silence below comes from auto-play and not from a missing
    // card.
    t.table.SetHoverIndex(2);
    t.table.OnPlayerAction(CARD_ACT_PLAY);
    t.table.OnPlayerAction(CARD_ACT_CANCEL);
    EXPECT_TRUE(t.host.sent.empty()) << "buttons are ignored while auto-play is on";

    // The server takes the card; the next turn of the own chair is played by the client.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_PLAY, S(1), 0, 50)));
    // The answers to these steps are not what is tested, so they are dropped before the two plays
    // that are compared in full.
    t.host.TakeSent();
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(2, CARD_ACT_CANCEL, 0, 2, 51)));
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(2, CARD_ACT_DRAW, B(6), 2, 52)));
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(2, CARD_ACT_PLAY, S(7), 2, 53)));
    t.host.TakeSent();
    // Chair 2's 三 is not the player's to take: only 取消 is left, so only 'no win' goes out.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(2, CARD_ACT_PLAY, S(3), 2, 54)));
    EXPECT_EQ(t.host.TakeSent(), (std::vector<Sent>{{CARD_ACT_NO_HU, 1, 0, 0, 0, 54}}));
    // Chair 1 plays before the player: it could be eaten, and the client lets it pass.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_PLAY, S(7), 1, 55)));
    // The hand still holds 五 六 and 八 九, so 七 would complete a run. The no-win answer goes first
    // and the pass second, both with the serial of this play.
    EXPECT_EQ(t.host.TakeSent(),
              (std::vector<Sent>{{CARD_ACT_NO_HU, 1, 0, 0, 0, 55}, {CARD_ACT_CANCEL, 1, 0, 0, 0, 55}}));

    EXPECT_EQ(t.table.OnAutoPlay(0, 0), 0);
    EXPECT_FALSE(t.host.viewAutoPlay);
    t.host.TakeSent();
    // Switching off twice is harmless in the same way as switching on twice.
    EXPECT_EQ(t.table.OnAutoPlay(0, 0), 0);
    EXPECT_TRUE(t.host.sent.empty());
}

// Auto-play lasts for one round at most. It is switched on once before a deal and once during the
// round, and both the deal and the round end must clear it.
TEST(CardAutoPlayTest, RoundStartAndRoundEndSwitchItOff)
{
    Table t;
    SeatThree(t.host);
    t.table.OnAutoPlay(1, 1);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(1, kClaimHand)));
    EXPECT_EQ(t.table.autoPlay, 0);
    t.table.OnAutoPlay(1, 1);
    tagCardRoundResult drawn{};
    drawn.winner = CARD_CHAIR_NONE;
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_END, Bytes(drawn)));
    EXPECT_EQ(t.table.autoPlay, 0);
    EXPECT_FALSE(t.host.viewAutoPlay);
    // The two buttons lie on the same spot, so showing one has to go with hiding the other.
    EXPECT_TRUE(t.host.Shown(IDC_CARD_AUTO_ON));
    EXPECT_FALSE(t.host.Shown(IDC_CARD_AUTO_OFF));
}

// ---- the round end -------------------------------------------------------------------------------

TEST(CardRoundEndTest, WinKeepsTheResultAndWritesTheScores)
{
    struct Case
    {
        // In the genre 1 rows the chat shows bonusScores, and in the genre 2 row it shows scores.
        // The cost line appears for genre 1 with cost 12 and is left out for cost 0.
        uint16_t genre;
        uint16_t me;
        int32_t cost;
        std::vector<std::string> chat;
    } const cases[] = {
        {1,
         0,
         12,
         {"*本局消耗:12", "本局战果统计如下：", "老张\t+30", "小美\t-10", "阿强\t-20",
          "老张 使用了双倍经验卡，额外得到15分"}},
        {2, 1, 12, {"本局战果统计如下：", "老张\t+15", "小美\t-10", "阿强\t-20"}},
        {1, 0, 0, {"本局战果统计如下：", "老张\t+30", "小美\t-10", "阿强\t-20", "老张 使用了双倍经验卡，额外得到15分"}},
    };
    for (const Case& c : cases) {
        Table t;
        SeatThree(t.host);
        t.host.genre = c.genre;
        t.host.me = c.me;
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
        t.host.sounds.clear();
        tagCardRoundResult win{};
        win.winner = 0;
        win.huCards[0] = win.huCards[1] = S(5);
        // 11 cards that split into three 一, the run of 二 七 十, a pair of 五 and three big 一. These
        // are the four groups expected in the arrangement below.
        win.winnerHand = ListImage({S(1), S(1), S(1), S(2), S(7), S(10), S(5), S(5), B(1), B(1), B(1)});
        win.handTypes = 0x2 | 0x8;
        win.totalXi = 8;
        win.roundCost = c.cost;
        // The winner's two scores differ, 30 against 15, and the difference of 15 is the extra
        // amount named in the last chat line. The losers' scores are equal in both arrays, so no
        // such line is written for them.
        win.scores[0] = 15;
        win.scores[1] = -10;
        win.scores[2] = -20;
        win.bonusScores[0] = 30;
        win.bonusScores[1] = -10;
        win.bonusScores[2] = -20;
        ASSERT_TRUE(t.Command(CARD_SC_ROUND_END, Bytes(win)));
        EXPECT_EQ(t.host.chat, c.chat);
        // The winner's voice must come before the sound of the round end.
        EXPECT_EQ(t.host.sounds, (std::vector<std::string>{"BOY1_HU", "GAME_END"}));
        EXPECT_EQ(t.table.resultShown, 1);
        EXPECT_EQ(t.host.frameStatus, CARD_SCENE_FREE);
        EXPECT_EQ(t.host.killedTimers, (std::vector<unsigned>{CARD_TIMER_READY}));
        // The 20 cards dealt to chair 0 are replaced by the winner's hand from the record.
        EXPECT_EQ(t.Rules().hands[0].count, 11u);
        EXPECT_EQ(t.Rules().arrangement.size(), 4u);
        EXPECT_TRUE(t.host.Shown(IDC_CARD_START));
        EXPECT_FALSE(t.host.Shown(IDC_CARD_PLAY_HINT));
    }
}

// A round without a winner still shows a result, but no player's voice is heard. The start button
// then has to clear the table for the next round as well as report the player ready.
TEST(CardRoundEndTest, DrawnRoundSpeaksNoWinAndStartClearsTheResult)
{
    Table t;
    SeatThree(t.host);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
    t.host.sounds.clear();
    tagCardRoundResult drawn{};
    drawn.winner = CARD_CHAIR_NONE;
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_END, Bytes(drawn)));
    EXPECT_EQ(t.host.sounds, (std::vector<std::string>{"GAME_END"}));
    EXPECT_EQ(t.table.resultShown, 1);
    // Set by hand, as this round had no claim, so that OnStart has a mark to clear.
    t.table.actionMarks[1] = CARD_ACT_EAT;
    t.table.OnStart();
    EXPECT_EQ(t.host.readyCount, 1);
    EXPECT_EQ(t.table.resultShown, 0);
    EXPECT_EQ(t.table.actionMarks[1], 0u);
    EXPECT_FALSE(t.host.Shown(IDC_CARD_START));
    EXPECT_EQ(t.Rules().serial, 0u);
}

// ---- rejoining and watching ------------------------------------------------------------------

TEST(CardSnapshotTest, PlaySnapshotRestoresTheTableAndMeldsRefillFromEmpty)
{
    Table t;
    SeatThree(t.host);
    t.host.me = 1;
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kClaimHand)));
    // Gives chair 0 a meld and the table serial 77 before the snapshot, so that the checks below
    // can tell what the snapshot drops from what it keeps.
    ASSERT_TRUE(t.Command(CARD_SC_MELDS, Melds({{0, MeldOf(8, 1, {S(3), S(3), S(3)})}})));
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_PLAY, S(4), 0, 77)));

    // The hand is given out of order, which makes the check for 一 at index 0 a test of the
    // sorting.
    tagCardScenePlay scene = ScenePlay(1, 2, 0, {B(9), S(5), S(1)});
    scene.played[0] = ListImage({S(4)});
    scene.passed[2] = ListImage({B(2), B(3)});
    scene.drawCounts[2] = 4;
    // The marks are kept per chair and per card, with the card's position taken from CardTally.
    scene.forbidden[1][CardTally::IndexOf(CCardCode(S(5)))] = 1;
    scene.state = CCardRules::STATE_DRAWN;
    scene.tableCard = B(8);
    ASSERT_TRUE(t.Snapshot(CARD_SCENE_PLAY, scene));
    const CCardRules& rules = t.Rules();
    EXPECT_EQ(rules.currentChair, 2);
    EXPECT_EQ(rules.tableCard.Byte(), B(8));
    EXPECT_EQ(rules.state, CCardRules::STATE_DRAWN);
    EXPECT_EQ(rules.hands[1].count, 3u);
    EXPECT_EQ(rules.hands[1].cards[0].Byte(), S(1)) << "sorted";
    EXPECT_EQ(rules.hands[0].count, 17u);
    EXPECT_EQ(rules.passed[2].count, 2u);
    EXPECT_EQ(rules.drawCounts[2], 4);
    // The client's answers carry this number, so after a rejoin they go on with the last serial
    // the server gave.
    EXPECT_EQ(rules.serial, 77u) << "a snapshot keeps the serial";
    EXPECT_EQ(t.table.settings.bankerBonusXi, 5u);
    EXPECT_EQ(t.table.playSnapshotSeen, 1);
    EXPECT_TRUE(rules.melds[0].empty()) << "melds before the snapshot are dropped";

    ASSERT_TRUE(t.Command(CARD_SC_MELDS,
                          Melds({{0, MeldOf(8, 1, {S(7), S(7), S(7)})}, {2, MeldOf(4, 1, {B(2), B(7), B(10)}, 16)}})));
    ASSERT_EQ(rules.melds[0].size(), 1u);
    // The meld of 三 from before the snapshot must be gone: one entry, and it is the 七.
    EXPECT_EQ(rules.melds[0][0].cards[0].Byte(), S(7));
    ASSERT_EQ(rules.melds[2].size(), 1u);
    EXPECT_EQ(t.host.sounds.back(), "BOY1_EAT");
    // The voices follow the order of the list: chair 0's bump first, then chair 2's run of 二 七 十.
    EXPECT_EQ(*(t.host.sounds.end() - 2), "BOY1_BUMP");
}

// Covers joining a table between rounds. The two numbers given to SceneFree must arrive in the
// settings, and the own chair comes from the frame.
TEST(CardSnapshotTest, FreeSnapshotShowsStartAndKeepsSettings)
{
    Table t;
    SeatThree(t.host);
    t.host.me = 2;
    ASSERT_TRUE(t.Snapshot(CARD_SCENE_FREE, SceneFree(3, 4)));
    EXPECT_TRUE(t.host.Shown(IDC_CARD_START));
    EXPECT_EQ(t.table.settings.baseXi, 3u);
    EXPECT_EQ(t.table.settings.bankerBonusXi, 4u);
    EXPECT_EQ(t.table.ownChair, 2);
    EXPECT_EQ(t.host.updates, 1);
    // Unknown statuses are answered true and change nothing.
    EXPECT_TRUE(t.table.OnTableSnapshot(7, false, nullptr, 0));
}

// Follows a watcher from joining between rounds to the middle of a round. Until a play snapshot
// has come the client has no table to apply actions to, so it accepts the commands and ignores
// them.
TEST(CardWatcherTest, WatcherWaitsForASnapshotThenFollowsAndActsAutomatically)
{
    Table t;
    SeatThree(t.host);
    t.host.me = 0;
    t.host.watching = true;
    // Without permission the cards stay hidden, which showCards 0 records.
    t.host.watchAllowed = false;
    ASSERT_TRUE(t.Snapshot(CARD_SCENE_FREE, SceneFree(), true));
    EXPECT_FALSE(t.host.Shown(IDC_CARD_START));
    EXPECT_EQ(t.table.showCards, 0);

    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_PLAY, S(4), 1, 5)));
    ASSERT_TRUE(t.Command(CARD_SC_MELDS, Melds({{1, MeldOf(8, 1, {S(3), S(3), S(3)})}})));
    // Serial 0 and the empty meld list show that neither command reached the rules, although both
    // were answered true.
    EXPECT_EQ(t.Rules().serial, 0u) << "ignored before a play snapshot";
    EXPECT_TRUE(t.Rules().melds[1].empty());
    EXPECT_TRUE(t.host.sent.empty());

    ASSERT_TRUE(t.Snapshot(CARD_SCENE_PLAY, ScenePlay(0, 0, 0, {S(2), S(6), B(3)}), true));
    // A watcher gets no buttons of his own, not even during the watched player's turn.
    for (unsigned id : {IDC_CARD_AUTO_ON, IDC_CARD_START, IDC_CARD_PLAY_HINT, IDC_CARD_DRAW})
        EXPECT_FALSE(t.host.Shown(id)) << id;
    // The same kind of command that was ignored above is applied now, because the play snapshot
    // has been seen. It makes chair 0 the current one.
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_CANCEL, 0, 0, 6)));
    EXPECT_EQ(t.Rules().serial, 6u);
    // The pass leaves the watched seat to draw: the watcher's client answers for it.
    EXPECT_EQ(t.host.sent.back(), (Sent{CARD_ACT_DRAW, 1, 0, 0, 0, 6})) << Describe(t.host.sent);
    // Buttons are ignored while watching.
    t.host.TakeSent();
    t.table.OnPlayerAction(CARD_ACT_CANCEL);
    EXPECT_TRUE(t.host.sent.empty());
}

// ---- frame events -------------------------------------------------------------------------------

TEST(CardFrameEventTest, IdleTimerClosesOnlyForAReadyOwnPlayer)
{
    struct Case
    {
        bool seated;
        uint8_t status;
        int closed;
    } const cases[] = {{false, 0, 0}, {true, 2, 0}, {true, CARD_USER_READY, 1}};
    for (const Case& c : cases) {
        Table t;
        if (c.seated)
            t.host.Seat(0, true, "老张", c.status);
        t.table.OnIdleTimer();
        EXPECT_EQ(t.host.closed, c.closed) << "status " << int(c.status);
        // The timer is stopped in every case, so it fires once even when the window stays open.
        EXPECT_EQ(t.host.killedTimers, (std::vector<unsigned>{CARD_TIMER_IDLE}));
    }
}

TEST(CardFrameEventTest, TurnFlashOnlyOnTheOwnTurn)
{
    Table t;
    SeatThree(t.host);
    t.host.me = 0;
    // Chair 1 is the banker, so the deal itself gives no reason to flash.
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(1, kClaimHand)));
    EXPECT_EQ(t.host.flashes, 0);
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(1, CARD_ACT_CANCEL, 0, 0, 2)));
    EXPECT_EQ(t.host.flashes, 1);
    // The command is refused, but the turn is still the player's, so the window flashes again.
    EXPECT_FALSE(t.Command(106, {}));
    EXPECT_EQ(t.host.flashes, 2) << "the flash runs after any sub-command";
}

// Entering the table must not carry over a round from before. The play with serial 9 makes both
// the hand and the serial non-zero first.
TEST(CardFrameEventTest, OwnUserEnterResetsTheRoundAndSerial)
{
    Table t;
    SeatThree(t.host);
    ASSERT_TRUE(t.Command(CARD_SC_ROUND_START, RoundStart(0, kBankerHand)));
    ASSERT_TRUE(t.Command(CARD_SC_ACTION, Action(0, CARD_ACT_PLAY, S(1), 0, 9)));
    t.host.watching = true;
    // A watcher with permission sees the cards, so showCards has to be 1 here.
    t.host.watchAllowed = true;
    t.table.OnOwnUserEnter();
    EXPECT_EQ(t.Rules().serial, 0u);
    EXPECT_EQ(t.Rules().hands[0].count, 0u);
    EXPECT_EQ(t.table.showCards, 1);
}

// A voice name is built from the gender, the word for the rank and _W for a big card. The strings
// are resource names and are compared letter by letter, SECEN included.
TEST(CardVoiceTest, VoiceNamesByGenderRankAndKind)
{
    struct Case
    {
        bool male;
        uint8_t rank;
        bool big;
        const char* name;
    } const cases[] = {
        {true, 1, false, "BOY1_ONE"},
        {false, 7, false, "GIRL1_SECEN"},
        {true, 7, true, "BOY1_SECEN_W"},
        {false, 10, true, "GIRL1_TEN_W"},
    };
    for (const Case& c : cases) {
        char name[32];
        CardVoiceName(name, c.male, CardRankWord(c.rank), c.big);
        EXPECT_STREQ(name, c.name);
    }
    // 0 and 11 lie just outside the ranks 1 to 10, and both give a null pointer instead of a word.
    EXPECT_EQ(CardRankWord(0), nullptr);
    EXPECT_EQ(CardRankWord(11), nullptr);
}

// The frame's nickname field may be full to its last byte, so the copy has to stop at the field
// size and add the terminator itself.
TEST(CardVoiceTest, NicknameCopyStopsAtTheField)
{
    char field[32];
    std::memset(field, 'A', sizeof field);  // no terminator in the frame's field
    // 32 bytes of name and one for the terminator. A length of exactly 32 shows that nothing was
    // lost and nothing beyond the field was read.
    char name[33];
    CopyNickname(name, field, sizeof field);
    EXPECT_EQ(std::strlen(name), 32u);
    CopyNickname(name, "小美", 32);
    EXPECT_STREQ(name, "小美");
    // A null source leaves an empty string, and the name copied before must not remain.
    CopyNickname(name, nullptr, 32);
    EXPECT_STREQ(name, "");
}
