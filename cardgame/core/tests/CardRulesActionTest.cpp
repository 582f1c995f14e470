/*
 * Drives a rules object through single actions on two levels: ApplyAction changes hands, melds and
 * the table card, while ApplyServerAction also keeps the serial, the stage, the turn and the last
 * action. Chair 0 is the own chair, whose cards are known and tallied in counts; the tests follow
 * the other chairs' hands by their size. Many tests first set the current chair, the table card
 * and its state, because an action's outcome depends on them. Refusals are checked by comparing an
 * image of the whole state before and after.
 */
#include "CardTestSupport.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace {

// Starts each test with chair 0 as own chair, current chair and banker. Tests that need another
// turn order or stage change the public fields of rules directly.
class CardRulesAction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartRound(rules, /*own*/ 0, /*current*/ 0, /*banker*/ 0);
        // Nineteen cards, eleven of kind 1 and eight of kind 2. The three B(2), four B(4) and
        // single B(7) supply the different ways to form a triple or a 溜.
        GiveHand(rules, 0,
                 {S(1), S(2), S(3), S(3), S(5), S(6), S(7), S(7), S(8), S(9), S(10), B(2), B(2), B(2), B(4), B(4), B(4),
                  B(4), B(7)});
    }

    // Reads the tally and not the card list, so it is meaningful for a chair whose cards are
    // known, and card must be a valid code.
    int Held(uint8_t chair, CCardCode card) const { return rules.counts[chair][CardTally::IndexOf(card)]; }

    // Sends one server action and keeps its outcome: the return value is the result code, lastOk
    // tells whether the action was accepted, and lastCard shows what the call left in the caller's
    // card.
    uint16_t Server(uint8_t chair, uint16_t code, uint8_t param, CCardCode card, uint32_t serial = 77)
    {
        CCardCode cards[2];
        // Starts at a value no test expects, so a 0 coming back proves that the call wrote it,
        // even when it refused the action.
        uint16_t result = 0xFFFF;
        lastCard = card;
        lastOk = rules.ApplyServerAction(chair, code, param, &lastCard, cards, serial, &result);
        return result;
    }

    CCardRules rules;
    CCardCode lastCard;
    bool lastOk = false;
};

}  // namespace

TEST_F(CardRulesAction, ResetClearsTheRoundAndKeepsBankerOwnChairLastCardPhase)
{
    rules.banker = 2;
    rules.ownChair = 1;
    rules.lastCard = S(4);
    rules.phase = 1;
    rules.serial = 9;
    rules.melds[1].push_back(Meld(8, 1, S(2)));
    rules.arrangement.push_back(Meld(8, 1, S(2)));
    rules.forbidden[2][4] = 1;
    rules.Reset();
    // Chair 3 means that nobody is current, and code that indexes per-chair tables has to allow
    // for it.
    EXPECT_EQ(rules.currentChair, 3);
    EXPECT_EQ(rules.lastChair, 3);
    EXPECT_EQ(rules.lastAction, CARD_ACT_CANCEL);
    EXPECT_EQ(rules.serial, 0u);
    EXPECT_TRUE(rules.melds[1].empty());
    EXPECT_TRUE(rules.arrangement.empty());
    EXPECT_EQ(rules.forbidden[2][4], 0);
    EXPECT_EQ(rules.hands[0].count, 0u);
    EXPECT_EQ(rules.banker, 2);
    EXPECT_EQ(rules.ownChair, 1);
    EXPECT_EQ(rules.lastCard, S(4));
    EXPECT_EQ(rules.phase, 1);
    rules.ResetForRound();
    EXPECT_EQ(rules.phase, CCardRules::PHASE_ACT);

    CCardRules fresh;
    EXPECT_EQ(fresh.banker, 3);
    EXPECT_EQ(fresh.ownChair, 0);
}

TEST_F(CardRulesAction, TurnPassesFromCToCPlusTwo)
{
    // Each step is (c + 2) mod 3, so the turn runs 0, 2, 1 and back to 0.
    const uint8_t order[] = {0, 2, 1, 0};
    rules.currentChair = 0;
    for (int i = 1; i < 4; ++i) {
        rules.NextChair();
        EXPECT_EQ(rules.currentChair, order[i]);
    }
}

TEST_F(CardRulesAction, OnlyTheNineActionCodesAreValid)
{
    // The range covers every single bit up to 1024 and the sums between them, so 128, 1024 and
    // combinations such as 3 are all shown to be rejected.
    for (uint32_t code = 0; code < 1100; ++code) {
        const bool expected = code == 1 || code == 2 || code == 4 || code == 8 || code == 16 || code == 32 ||
                              code == 64 || code == 256 || code == 512;
        EXPECT_EQ(CCardRules::IsValidActionCode(static_cast<uint16_t>(code)), expected) << code;
    }
}

TEST_F(CardRulesAction, RefusedActionsChangeNothing)
{
    // A drawn card on the table gives a wrongly accepted action something to consume, which the
    // state image would then reveal.
    PutOnTable(rules, S(4), CCardRules::STATE_DRAWN);
    struct Case
    {
        uint8_t chair;
        uint16_t code;
        CCardCode card;
    };
    // Chairs 3 and 255 are out of range and 3 is two action bits at once. Draw and no-hu are valid
    // codes, but ApplyAction does not carry them out.
    const Case cases[] = {
        {3, CARD_ACT_PLAY, S(1)},   {0, 3, S(1)}, {0, CARD_ACT_DRAW, S(1)}, {0, CARD_ACT_NO_HU, S(1)},
        {255, CARD_ACT_BUMP, S(1)},
    };
    const auto before = StateImage(rules);
    for (const Case& c : cases) {
        EXPECT_FALSE(rules.ApplyAction(c.chair, c.code, 1, c.card)) << "chair " << int(c.chair) << " code " << c.code;
        EXPECT_EQ(StateImage(rules), before);
    }
    // Cancel and hu succeed here without touching the state; piling the card and passing the turn
    // belong to ApplyServerAction.
    EXPECT_TRUE(rules.ApplyAction(0, CARD_ACT_CANCEL, 1, S(1)));
    EXPECT_TRUE(rules.ApplyAction(0, CARD_ACT_HU, 1, S(1)));
    EXPECT_EQ(StateImage(rules), before);
}

TEST_F(CardRulesAction, MeldsWithoutATableCardAreRefused)
{
    // No card, rank 11 and kind 3. The state says a card was played, so the card's own validity
    // has to be tested before a meld is built from it.
    for (uint8_t table : {0x00, 0x1B, 0x30}) {
        PutOnTable(rules, CCardCode(table), CCardRules::STATE_PLAYED);
        const auto before = StateImage(rules);
        for (uint16_t code : {CARD_ACT_EAT, CARD_ACT_BUMP, CARD_ACT_WAI}) {
            EXPECT_FALSE(rules.ApplyAction(0, code, 1, S(3))) << "code " << code << " table " << int(table);
            EXPECT_FALSE(rules.ApplyAction(1, code, 2, S(3))) << "code " << code << " table " << int(table);
            EXPECT_EQ(StateImage(rules), before);
        }
    }
}

TEST_F(CardRulesAction, PlayMovesTheCardToTheTable)
{
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_PLAY, 1, S(3)));
    EXPECT_EQ(Held(0, S(3)), 1);
    // Entry 0 is the total of kind 1, which falls from 11 to 10 together with the rank count of
    // S(3).
    EXPECT_EQ(rules.counts[0][0], 10);
    EXPECT_EQ(rules.hands[0].count, 18u);
    EXPECT_EQ(Cards(rules.played[0]), std::vector<uint8_t>{0x13});
    EXPECT_EQ(rules.state, CCardRules::STATE_PLAYED);
    EXPECT_EQ(rules.tableCard, S(3));
    EXPECT_EQ(rules.playedForbidden[0], 0);

    // Another chair only loses one from its count.
    ASSERT_TRUE(rules.ApplyAction(2, CARD_ACT_PLAY, 1, B(9)));
    // Chair 2's cards are unknown, so B(9) is accepted without being looked for and only the size
    // drops, from 19 to 18.
    EXPECT_EQ(rules.hands[2].count, 18u);
    EXPECT_EQ(rules.tableCard, B(9));
}

TEST_F(CardRulesAction, PlayingAForbiddenCardMarksTheActingChair)
{
    // The acting and current chairs differ on purpose: the mark is looked up under chair 1, while
    // the result is stored under chair 2.
    rules.currentChair = 1;
    rules.forbidden[1][CardTally::IndexOf(B(6))] = 1;
    ASSERT_TRUE(rules.ApplyAction(2, CARD_ACT_PLAY, 1, B(6)));  // forbidden is asked for the current chair
    EXPECT_EQ(rules.playedForbidden[2], 1);
    EXPECT_EQ(rules.playedForbidden[1], 0);
    EXPECT_EQ(Cards(rules.played[2]), std::vector<uint8_t>{0x26});
}

TEST_F(CardRulesAction, EatTakesTheTableCardAndTwoFromTheHand)
{
    struct Case
    {
        CCardCode table;
        uint8_t param;
        std::vector<uint8_t> slots;
        uint8_t xi;
        std::vector<CCardCode> givenUp;
        std::vector<CCardCode> forbidden;
    };
    // Params 1, 2 and 4 put the table card at the low end, middle or high end of a run; 16, 32 and
    // 64 make it the 2, 7 or 10 of 二七十. The taken card becomes forbidden, and so does the card
    // that would fit the other end: taking S(3) with 4 and 5 also bars S(6). Runs 8-9-10 and 1-2-3
    // have no such card. Param 8 uses up the table card and records a meld without cards.
    const Case cases[] = {
        {S(3), 1, {0x13, 0x14, 0x15}, 0, {S(4), S(5)}, {S(3), S(6)}},
        {S(8), 1, {0x18, 0x19, 0x1A}, 0, {S(9), S(10)}, {S(8)}},
        {S(5), 2, {0x14, 0x15, 0x16}, 0, {S(4), S(6)}, {S(5)}},
        {S(3), 4, {0x11, 0x12, 0x13}, 0, {S(1), S(2)}, {S(3)}},
        {S(6), 4, {0x14, 0x15, 0x16}, 0, {S(4), S(5)}, {S(6), S(3)}},
        {B(2), 16, {0x22, 0x27, 0x2A}, 1, {B(7), B(10)}, {B(2)}},
        {B(7), 32, {0x22, 0x27, 0x2A}, 1, {B(2), B(10)}, {B(7)}},
        {B(10), 64, {0x22, 0x27, 0x2A}, 1, {B(2), B(7)}, {B(10)}},
        {S(5), 8, {}, 0, {}, {S(5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "table " << std::hex << int(c.table.Byte()) << " param " << std::dec << int(c.param));
        // A new round for each case clears the melds and marks, which the checks for one meld and
        // an exact number of marks rely on. Current chair 2 is what fromChair must report.
        StartRound(rules, 0, 2, 0);
        GiveHand(rules, 0, {S(1), S(2), S(4), S(5), S(6), S(9), S(10), B(2), B(7), B(10)});
        PutOnTable(rules, c.table, CCardRules::STATE_PLAYED);
        const CardTally before = rules.counts[0];
        ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_EAT, c.param, CCardCode()));
        ASSERT_EQ(rules.melds[0].size(), 1u);
        const tagCardMeld& meld = rules.melds[0][0];
        EXPECT_EQ(meld.kind, 4);
        EXPECT_EQ(meld.param, c.param);
        EXPECT_EQ(meld.xi, c.xi);
        EXPECT_EQ(meld.takenCard, c.table);
        EXPECT_EQ(meld.fromChair, 2);
        EXPECT_EQ(meld.fromState, CCardRules::STATE_PLAYED);
        EXPECT_EQ(Cards(meld), c.slots);
        EXPECT_EQ(rules.hands[0].count, 10u - c.givenUp.size());
        for (CCardCode card : c.givenUp)
            EXPECT_EQ(rules.counts[0][CardTally::IndexOf(card)], before[CardTally::IndexOf(card)] - 1);
        // Summing the whole row also catches marks on cards, or on the total entries, that no case
        // names.
        int marks = 0;
        for (int i = 0; i < CardTally::SIZE; ++i)
            marks += rules.forbidden[0][i];
        EXPECT_EQ(marks, static_cast<int>(c.forbidden.size()));
        for (CCardCode card : c.forbidden)
            EXPECT_EQ(rules.forbidden[0][CardTally::IndexOf(card)], 1);
        EXPECT_TRUE(rules.tableCard.IsZero());
        EXPECT_EQ(rules.state, CCardRules::STATE_EMPTY);
    }
}

TEST_F(CardRulesAction, BumpAndWaiMakeTriples)
{
    struct Case
    {
        uint16_t code;
        uint16_t kind;
        uint8_t xi;
        uint16_t state;
    };
    for (const Case& c : {Case{CARD_ACT_BUMP, 8, 1, 1}, Case{CARD_ACT_WAI, 32, 4, 2}}) {
        // Each case takes two of the three B(2) in hand, so the second needs the hand dealt again.
        SetUp();
        rules.currentChair = 1;
        PutOnTable(rules, B(2), c.state);
        ASSERT_TRUE(rules.ApplyAction(0, c.code, 1, CCardCode()));
        const tagCardMeld& meld = rules.melds[0].at(0);
        EXPECT_EQ(meld.kind, c.kind);
        EXPECT_EQ(meld.xi, c.xi);
        // The card's origin is the current chair, 1, and not chair 0, which makes the meld.
        EXPECT_EQ(meld.fromChair, 1);
        EXPECT_EQ(meld.fromState, c.state);
        EXPECT_EQ(Cards(meld), (std::vector<uint8_t>{0x22, 0x22, 0x22}));
        EXPECT_EQ(Held(0, B(2)), 1);
        EXPECT_EQ(rules.hands[0].count, 17u);
        EXPECT_EQ(rules.forbidden[0][CardTally::IndexOf(B(2))], 1);
        EXPECT_EQ(rules.state, 0);
    }
}

TEST_F(CardRulesAction, LiuByKind)
{
    // Hand holds four 肆 and, with an exposed 歪 of 柒, one 柒 more.
    rules.melds[0].push_back(Meld(32, 4, B(7), 2, 2));
    rules.melds[0].push_back(Meld(32, 4, B(7), 1, 2));

    // Param 4 takes all four cards from the hand, so its size goes from 19 to 15. The next call
    // takes one more, leaving 14, the figure checked after param 8.
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_LIU, 4, B(4)));
    ASSERT_EQ(rules.melds[0].size(), 3u);
    EXPECT_EQ(rules.melds[0][2].kind, 64);
    EXPECT_EQ(rules.melds[0][2].xi, 5);
    EXPECT_EQ(rules.melds[0][2].fromChair, 0);
    EXPECT_EQ(Cards(rules.melds[0][2]), (std::vector<uint8_t>{0x24, 0x24, 0x24, 0x24}));
    EXPECT_EQ(Held(0, B(4)), 0);

    // Param 1 adds a fourth card from the hand to an exposed 歪, changing that meld in place so
    // that the number of melds stays the same.
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_LIU, 1, B(7)));
    EXPECT_EQ(rules.melds[0][0].kind, 64) << "the first 歪 of 柒 becomes the 溜";
    EXPECT_EQ(rules.melds[0][0].param, 1);
    EXPECT_EQ(rules.melds[0][0].cards[3], B(7));
    EXPECT_EQ(rules.melds[0][1].kind, 32);
    EXPECT_EQ(Held(0, B(7)), 0);

    PutOnTable(rules, B(7), CCardRules::STATE_DRAWN);
    // Param 8 also extends an exposed 歪, but with the drawn card. The first 歪 of B(7) is a 溜 by
    // now, so the second one is found.
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_LIU, 8, B(7)));
    EXPECT_EQ(rules.melds[0][1].kind, 64);
    EXPECT_EQ(rules.melds[0][1].param, 8);
    EXPECT_EQ(rules.hands[0].count, 14u) << "param 8 takes nothing from the hand";
    EXPECT_TRUE(rules.tableCard.IsZero());

    // Three in hand and the drawn card: fromChair is 0 whoever is current.
    rules.currentChair = 2;
    PutOnTable(rules, B(2), CCardRules::STATE_DRAWN);
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_LIU, 2, B(2)));
    EXPECT_EQ(rules.melds[0].back().param, 2);
    EXPECT_EQ(rules.melds[0].back().fromChair, 0);
    EXPECT_EQ(rules.melds[0].back().fromState, CCardRules::STATE_DRAWN);
    EXPECT_EQ(Held(0, B(2)), 0);
    EXPECT_EQ(rules.state, CCardRules::STATE_EMPTY);
}

TEST_F(CardRulesAction, LiuOfTheHandWithoutAWaiOnlyTakesTheCard)
{
    // Success does not promise a new meld: one S(7) leaves the hand, going from two to one,
    // although there is no 歪 to extend.
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_LIU, 1, S(7)));
    EXPECT_TRUE(rules.melds[0].empty());
    EXPECT_EQ(Held(0, S(7)), 1);
    const auto before = StateImage(rules);
    ASSERT_TRUE(rules.ApplyAction(0, CARD_ACT_LIU, 3, S(7)));  // no such 溜 kind
    EXPECT_EQ(StateImage(rules), before);
}

TEST_F(CardRulesAction, OtherChairsHandCountsNeverGoBelowZero)
{
    rules.hands[1].count = 2;
    // Four cards are asked of a hand of two. The count is unsigned, so a plain subtraction would
    // wrap to a huge number; it stops at zero instead.
    ASSERT_TRUE(rules.ApplyAction(1, CARD_ACT_LIU, 4, S(9)));
    EXPECT_EQ(rules.hands[1].count, 0u);
    PutOnTable(rules, S(5), CCardRules::STATE_PLAYED);
    ASSERT_TRUE(rules.ApplyAction(1, CARD_ACT_BUMP, 1, CCardCode()));
    EXPECT_EQ(rules.hands[1].count, 0u);
    ASSERT_TRUE(rules.ApplyAction(1, CARD_ACT_PLAY, 1, S(5)));
    EXPECT_EQ(rules.hands[1].count, 0u);
}

TEST_F(CardRulesAction, ForbiddenCardsMayBePlayedOnlyWhenNothingElseIsLeft)
{
    GiveHand(rules, 0, {S(3), S(6), B(1)});
    rules.forbidden[0][CardTally::IndexOf(S(3))] = 1;
    rules.forbidden[0][CardTally::IndexOf(S(6))] = 1;
    // B(1) carries no mark, so there is still something else to play and the mark on S(3) holds.
    EXPECT_FALSE(rules.CanPlayCard(S(3)));
    EXPECT_TRUE(rules.CanPlayCard(B(1)));
    EXPECT_FALSE(rules.CanPlayCard(CCardCode()));
    GiveHand(rules, 0, {S(3), S(6), S(6)});
    // Ranks 3 and 6 are both marked and nothing else is held, so the ban is lifted; otherwise the
    // chair would have no card to play.
    EXPECT_TRUE(rules.CanPlayCard(S(3)));
    EXPECT_TRUE(rules.CanPlayCard(S(6)));
    // An invalid code counts as forbidden, which keeps it from being used as an index into the
    // marks.
    EXPECT_TRUE(rules.IsForbiddenCard(CCardCode(0x1B)));

    // Before a round nobody is current; the per-chair tables are not looked at.
    rules.currentChair = 3;
    EXPECT_FALSE(rules.IsForbiddenCard(S(3)));
    EXPECT_TRUE(rules.CanPlayCard(S(3)));
}

TEST_F(CardRulesAction, ServerDrawBelongsToTheCurrentChair)
{
    rules.phase = CCardRules::PHASE_DRAW;
    rules.currentChair = 2;
    // The message names chair 1, yet the draw is credited to chair 2, in both drawCounts and
    // lastChair.
    EXPECT_EQ(Server(1, CARD_ACT_DRAW, 1, B(5), 41), 0);
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(rules.serial, 41u);
    EXPECT_EQ(rules.state, CCardRules::STATE_DRAWN);
    EXPECT_EQ(rules.tableCard, B(5));
    EXPECT_EQ(rules.drawCounts[2], 1);
    EXPECT_EQ(rules.drawCounts[1], 0);
    EXPECT_EQ(rules.phase, CCardRules::PHASE_ACT);
    EXPECT_EQ(rules.lastChair, 2);
    EXPECT_EQ(rules.lastAction, CARD_ACT_DRAW);
    EXPECT_EQ(rules.lastCard, B(5));
}

TEST_F(CardRulesAction, ServerActionsWhileWaitingForADrawOnlyKeepTheSerial)
{
    rules.phase = CCardRules::PHASE_DRAW;
    auto before = StateImage(rules);
    Server(0, CARD_ACT_PLAY, 1, S(1), 5);
    EXPECT_TRUE(lastOk);
    // The serial is the one field allowed to change, so it is put back before the images are
    // compared.
    rules.serial = 0;
    EXPECT_EQ(StateImage(rules), before);

    // Nobody current: the draw is shown, no chair's count is touched.
    rules.currentChair = 3;
    Server(0, CARD_ACT_DRAW, 1, S(1), 6);
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(rules.drawCounts[0] + rules.drawCounts[1] + rules.drawCounts[2], 0);
    EXPECT_EQ(rules.state, CCardRules::STATE_DRAWN);
}

TEST_F(CardRulesAction, RefusedServerActions)
{
    const auto before = StateImage(rules);
    // A bad chair or code must fail before anything is stored, the serial 9 included.
    Server(3, CARD_ACT_PLAY, 1, S(1), 9);
    EXPECT_FALSE(lastOk);
    Server(0, 3, 1, S(1), 9);
    EXPECT_FALSE(lastOk);
    EXPECT_EQ(StateImage(rules), before) << "refused before the serial is stored";

    // In the acting stage a draw is refused after the serial is kept.
    for (uint16_t code : {CARD_ACT_DRAW, CARD_ACT_NO_HU}) {
        EXPECT_EQ(Server(0, code, 1, S(1), 12), 0);
        // The result is 0 here just as it is after an accepted draw, so only the return value
        // tells a refusal from a success.
        EXPECT_FALSE(lastOk);
        EXPECT_EQ(rules.serial, 12u);
        rules.serial = 0;
        EXPECT_EQ(StateImage(rules), before);
    }
}

TEST_F(CardRulesAction, ServerMeldUsesTheTableCardAndMakesTheChairCurrent)
{
    rules.currentChair = 1;
    PutOnTable(rules, B(4), CCardRules::STATE_PLAYED);
    // S(9) is passed although B(4) lies on the table, to show that the table card decides what is
    // melded.
    EXPECT_EQ(Server(0, CARD_ACT_BUMP, 1, S(9)), 0);
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(lastCard, B(4)) << "the caller's card byte is overwritten";
    EXPECT_EQ(rules.melds[0].at(0).takenCard, B(4));
    // The melding chair takes over the turn in the acting stage, with no draw in between.
    EXPECT_EQ(rules.currentChair, 0);
    EXPECT_EQ(rules.lastChair, 0);
    EXPECT_EQ(rules.lastAction, CARD_ACT_BUMP);
    EXPECT_EQ(rules.lastCard, B(4));
    EXPECT_EQ(rules.phase, CCardRules::PHASE_ACT);
}

TEST_F(CardRulesAction, ServerPassPilesTheTableCardAndPassesTheTurn)
{
    rules.currentChair = 0;
    PutOnTable(rules, S(4), CCardRules::STATE_DRAWN);
    // The next chair is counted from the one that passes. Counting from current chair 0 would give
    // chair 2 instead.
    EXPECT_EQ(Server(1, CARD_ACT_CANCEL, 1, CCardCode()), CCardRules::RESULT_TURN_PASSED);
    EXPECT_EQ(Cards(rules.passed[1]), std::vector<uint8_t>{0x14});
    EXPECT_EQ(rules.currentChair, 0) << "(1 + 2) mod 3";
    EXPECT_EQ(rules.phase, CCardRules::PHASE_DRAW);
    EXPECT_EQ(rules.state, CCardRules::STATE_EMPTY);

    // With nothing on the table nothing is piled, but the turn still passes.
    rules.phase = CCardRules::PHASE_ACT;
    EXPECT_EQ(Server(2, CARD_ACT_CANCEL, 1, CCardCode()), CCardRules::RESULT_TURN_PASSED);
    EXPECT_TRUE(rules.passed[2].IsEmpty());
    EXPECT_EQ(rules.currentChair, 1);
    EXPECT_EQ(rules.phase, CCardRules::PHASE_DRAW);
}

TEST_F(CardRulesAction, ServerHuAndLiu)
{
    rules.currentChair = 2;
    PutOnTable(rules, S(7), CCardRules::STATE_DRAWN);
    // The card stays on the table and the turn stays put, so the position in which the hand won
    // can still be read afterwards.
    EXPECT_EQ(Server(0, CARD_ACT_HU, 1, S(1)), CCardRules::RESULT_HU);
    EXPECT_EQ(rules.currentChair, 2) << "胡 does not move the turn";
    EXPECT_EQ(rules.tableCard, S(7));
    EXPECT_EQ(lastCard, S(7));

    rules.currentChair = 0;
    PutOnTable(rules, CCardCode(), CCardRules::STATE_EMPTY);
    // A 溜 from the hand ends the turn, unlike a bump: the next chair, (0 + 2) mod 3 = 2, is
    // current and has to draw.
    EXPECT_EQ(Server(0, CARD_ACT_LIU, 4, B(4)), CCardRules::RESULT_TURN_PASSED);
    EXPECT_EQ(rules.melds[0].back().kind, 64);
    EXPECT_EQ(rules.currentChair, 2);
    EXPECT_EQ(rules.phase, CCardRules::PHASE_DRAW);
}
