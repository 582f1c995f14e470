/*
 * Checks which actions the rule engine offers a chair: eating, bumping, 歪, 溜 and the combined
 * action mask. The tests start a round with the support helpers, deal hands, add melds or piles
 * where needed, and then ask the engine about the table card. The answers hang on state kept in
 * CCardRules: the current chair, the table card and its state, the passed and played piles, and
 * the melds. Turns run 0, 2, 1, 0, so the player before chair 0 is chair 1 and the player before
 * chair 2 is chair 0.
 */
#include "CardTestSupport.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace {

// Chair 0 holds the cards; chair 1 has played the table card, so chair 0 is next.
struct EatCase
{
    const char* name;
    std::initializer_list<CCardCode> hand;
    CCardCode table;
    // Cards chair 0 let go earlier. They bar the same card on the table, and also the other end of
    // a run that its two hand cards could have completed.
    std::initializer_list<CCardCode> ownPassed;
    // Bit mask of the ways to eat: 1, 2 and 4 take the table card as the lowest, middle or highest
    // card of a run; 16, 32 and 64 take it as the 二, 七 or 十 of 二七十.
    uint8_t expected;
};

}  // namespace

TEST(CardEatOptions, ByTableCardAndHand)
{
    // Two neighbours in hand can be completed at both ends: 八九 fits 七 and 十, so a chair that
    // passed 十 may not take 七 with them. 九十 and 一二 have one end only, so there is no second card
    // to check and the eat stands.
    const EatCase cases[] = {
        {"八 with 九 十: no barred card is looked at", {S(9), S(10)}, S(8), {}, 1},
        {"七 with 八 九, 十 passed by the chair", {S(8), S(9)}, S(7), {S(10)}, 0},
        {"七 with 八 九, nothing passed", {S(8), S(9)}, S(7), {}, 1},
        {"二 with 三 四 七 十", {S(3), S(4), S(7), S(10)}, S(2), {}, 1 | 16},
        {"十 with 二 七", {S(2), S(7)}, S(10), {}, 64},
        {"七 with 二 十 and 六 八", {S(2), S(10), S(6), S(8)}, S(7), {}, 2 | 32},
        {"五 with 三 四 六 七", {S(3), S(4), S(6), S(7)}, S(5), {}, 1 | 2 | 4},
        {"五 with 三 四, 二 passed", {S(3), S(4)}, S(5), {S(2)}, 0},
        {"三 with 一 二: bit 4 without a barred check", {S(1), S(2)}, S(3), {}, 4},
        {"壹 with 贰 叁 of the other kind only", {S(2), S(3)}, B(1), {}, 0},
        {"table card passed by the chair itself", {S(4), S(6)}, S(5), {S(5)}, 0},
    };
    for (const EatCase& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 1);
        GiveHand(rules, 0, c.hand);
        for (CCardCode card : c.ownPassed)
            rules.passed[0].Add(card);
        PutOnTable(rules, c.table, CCardRules::STATE_PLAYED);
        EXPECT_EQ(rules.GetEatOptions(0), c.expected) << c.name;
    }
}

// All three chairs hold 四 and 六, so 五 fits each hand as the middle card (bit 2) and the seat alone
// decides the result.
TEST(CardEatOptions, OnlyTheNextPlayerOrTheDrawerMayEat)
{
    CCardRules rules;
    StartRound(rules, 0, 0);
    for (uint8_t chair = 0; chair < 3; ++chair)
        GiveHand(rules, chair, {S(4), S(6)});
    PutOnTable(rules, S(5), CCardRules::STATE_PLAYED);
    EXPECT_EQ(rules.GetEatOptions(0), 0) << "own played card";
    EXPECT_EQ(rules.GetEatOptions(1), 0) << "the player before";
    EXPECT_EQ(rules.GetEatOptions(2), 2) << "the next player";
    PutOnTable(rules, S(5), CCardRules::STATE_DRAWN);
    EXPECT_EQ(rules.GetEatOptions(0), 2) << "own drawn card";
    // Chair 3 means nobody, so the query must answer 0 without looking for a fourth hand.
    EXPECT_EQ(rules.GetEatOptions(3), 0);
    // Nobody current: nobody is the next player either.
    rules.currentChair = 3;
    EXPECT_EQ(rules.GetEatOptions(2), 0);
    EXPECT_EQ(rules.GetEatOptions(1), 0);
}

// A card is barred if the chair passed or played it, if the player before the chair passed it, or
// if the next player ate it from the chair. An empty card and a chair out of range also count as
// barred.
TEST(CardEatOptions, CardsOnceLetPassOrGivenAwayAreBarred)
{
    CCardRules rules;
    StartRound(rules, 0, 2);
    EXPECT_TRUE(rules.IsEatBarred(0, CCardCode()));
    EXPECT_TRUE(rules.IsEatBarred(3, S(5)));
    rules.passed[1].Add(S(5));  // the player before chair 0
    EXPECT_TRUE(rules.IsEatBarred(0, S(5)));
    EXPECT_TRUE(rules.IsEatBarred(1, S(5))) << "chair 1's own pile";
    EXPECT_FALSE(rules.IsEatBarred(2, S(5))) << "chair 2's before-player is chair 0";
    rules.played[0].Add(B(3));
    EXPECT_TRUE(rules.IsEatBarred(0, B(3)));
    // Chair 2, after chair 0, once ate chair 0's 六.
    rules.melds[2].push_back(Meld(4, 0, S(6), 0, 1));
    EXPECT_TRUE(rules.IsEatBarred(0, S(6)));
    // The meld names chair 0 as the giver, so it bars nothing for chair 1.
    EXPECT_FALSE(rules.IsEatBarred(1, S(6)));
}

// Each bar is set, tested and removed before the next one, so a false answer has a single cause. A
// pass or an eat counts whoever made it; a play counts only against the chair that made it.
TEST(CardBump, BarredByAnyPassOrEatAndOwnPlays)
{
    CCardRules rules;
    StartRound(rules, 0, 1);
    GiveHand(rules, 0, {S(5), S(5), B(8), B(8), B(8), S(9), S(9)});
    PutOnTable(rules, S(5), CCardRules::STATE_PLAYED);
    EXPECT_TRUE(rules.CanBump(0));
    rules.passed[1].Add(S(5));
    EXPECT_FALSE(rules.CanBump(0)) << "passed by someone";
    rules.passed[1].Clear();
    rules.melds[2].push_back(Meld(4, 0, S(5), 1, 1));
    EXPECT_FALSE(rules.CanBump(0)) << "eaten by someone";
    rules.melds[2].clear();
    rules.played[0].Add(S(5));
    EXPECT_FALSE(rules.CanBump(0)) << "played by the chair itself";
    rules.played[0].Clear();
    // Chair 1 is still current, so this is another chair's draw. On its own draw a chair is
    // offered 歪 instead of a bump, as the flag cases show.
    PutOnTable(rules, B(8), CCardRules::STATE_DRAWN);
    EXPECT_TRUE(rules.CanBump(0)) << "three held also counts";
    PutOnTable(rules, CCardCode(), CCardRules::STATE_EMPTY);
    EXPECT_FALSE(rules.CanBump(0));
    EXPECT_FALSE(rules.CanBump(3));
    rules.played[1].Add(S(9));
    PutOnTable(rules, S(9), CCardRules::STATE_PLAYED);
    EXPECT_TRUE(rules.CanBump(0)) << "another chair's play does not bar it";
}

// Needs two held cards equal to a card the chair itself drew. Each false case breaks one
// condition: the card was played, only one 四 is held, the code is invalid, or another chair is
// current.
TEST(CardWai, OnlyOnTheChairsOwnDraw)
{
    CCardRules rules;
    StartRound(rules, 0, 0);
    GiveHand(rules, 0, {S(3), S(3), S(4)});
    PutOnTable(rules, S(3), CCardRules::STATE_DRAWN);
    EXPECT_TRUE(rules.CanWai(0));
    PutOnTable(rules, S(3), CCardRules::STATE_PLAYED);
    EXPECT_FALSE(rules.CanWai(0));
    PutOnTable(rules, S(4), CCardRules::STATE_DRAWN);
    EXPECT_FALSE(rules.CanWai(0));
    PutOnTable(rules, CCardCode(0x13 | 0x20), CCardRules::STATE_DRAWN);  // 0x33 is no card
    EXPECT_FALSE(rules.CanWai(0));
    rules.currentChair = 1;
    PutOnTable(rules, S(3), CCardRules::STATE_DRAWN);
    EXPECT_FALSE(rules.CanWai(0));
}

// The kind tells where the four cards come from: 4 for four in hand, 1 for a hand card added to an
// exposed 歪, 2 for three in hand plus the drawn card, 8 for an exposed 歪 plus the drawn card.
TEST(CardLiu, OptionsAndKinds)
{
    CCardRules rules;
    StartRound(rules, 0, 0);
    GiveHand(rules, 0, {B(6), B(6), B(6), B(6), S(9), S(9), S(9), S(9), S(2), S(5)});
    rules.melds[0].push_back(Meld(32, 4, S(2)));
    rules.melds[0].push_back(Meld(32, 4, S(3)));  // none of 三 left in hand
    // The list starts with a 一 to show that a successful call replaces the old content.
    CCardList out = ListOf({S(1)});
    EXPECT_EQ(rules.GetLiuOptions(0, out), 0xFF);
    // Fours in hand come first, 0x19 before 0x26 although the hand was given the other way round,
    // then the 二 that extends a 歪.
    EXPECT_EQ(Cards(out), (std::vector<uint8_t>{0x19, 0x26, 0x12}));
    EXPECT_EQ(rules.GetLiuKind(0, S(9)), 4);
    EXPECT_EQ(rules.GetLiuKind(0, S(2)), 1);
    EXPECT_EQ(rules.GetLiuKind(0, S(7)), 0);

    // On the own draw: three held, and the 歪 of the drawn card.
    GiveHand(rules, 0, {S(2), S(5), S(5), S(5)});
    PutOnTable(rules, S(5), CCardRules::STATE_DRAWN);
    rules.melds[0].push_back(Meld(32, 4, S(5)));
    EXPECT_EQ(rules.GetLiuOptions(0, out), 0xFF);
    // 五 is listed once for the three in hand and once for the exposed 歪. GetLiuKind has to pick
    // one and answers 2, not 8.
    EXPECT_EQ(Cards(out), (std::vector<uint8_t>{0x15, 0x15}));
    EXPECT_EQ(rules.GetLiuKind(0, S(5)), 2);
    EXPECT_EQ(rules.GetLiuKind(0, S(2)), 0) << "only the drawn card";
    PutOnTable(rules, S(2), CCardRules::STATE_DRAWN);
    EXPECT_EQ(rules.GetLiuOptions(0, out), 0xFF);
    EXPECT_EQ(Cards(out), std::vector<uint8_t>{0x12});
    EXPECT_EQ(rules.GetLiuKind(0, S(2)), 8);

    PutOnTable(rules, S(5), CCardRules::STATE_PLAYED);
    EXPECT_EQ(rules.GetLiuOptions(0, out), 0);
    // On the chair's own turn the list is emptied even if nothing is offered, unlike the
    // out-of-turn call below.
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(rules.GetLiuKind(0, S(5)), 0);

    // Not the chair's turn: the list is left as it was.
    out = ListOf({B(1)});
    rules.currentChair = 2;
    EXPECT_EQ(rules.GetLiuOptions(0, out), 0);
    EXPECT_EQ(Cards(out), std::vector<uint8_t>{0x21});
    EXPECT_EQ(rules.GetLiuKind(0, S(5)), 0);
}

namespace {

struct FlagCase
{
    const char* name;
    uint8_t chair;
    uint8_t current;
    // 1 waits for the draw, 2 is the turn to act.
    uint8_t phase;
    // 0 is an empty table, 1 a played card, 2 a drawn card.
    uint16_t state;
    CCardCode table;
    // Action bits: 1 cancel, 2 play a card, 4 eat, 8 bump, 16 胡, 32 歪, 64 溜, 256 draw.
    uint16_t expected;
};

// Chair 0 holds a hand that wins on a drawn 七 (exposed 碰 worth 6 in all) and can eat,
// bump, 歪 and 溜 it; chair 1 can eat and bump 七 as well.
void LoadFlagTable(CCardRules& rules, const FlagCase& c)
{
    StartRound(rules, 0, c.current, 0);
    rules.phase = c.phase;
    // A drawn 七 completes 七七七, 七八九 and the pair 壹壹.
    GiveHand(rules, 0, {S(7), S(7), S(7), S(8), S(9), B(1), B(1)});
    GiveHand(rules, 1, {S(6), S(7), S(7), S(8)});
    for (int i = 0; i < 6; ++i)
        rules.melds[0].push_back(Meld(8, 1, B(10), 1, 1));
    rules.lastChair = 1;
    rules.lastAction = CARD_ACT_CANCEL;
    PutOnTable(rules, c.table, c.state);
}

}  // namespace

TEST(CardActionFlags, BySituation)
{
    // Chair 0 follows chair 1, not chair 2: a 七 drawn by chair 2 gives it 1 + 8 + 16, and the same
    // card drawn by chair 1 adds 4 for eating. On its own draw the bump gives way to 歪 and 溜: 1 +
    // 4 + 16 + 32 + 64.
    const FlagCase cases[] = {
        {"no chair", 3, 0, 2, 2, S(7), 1},
        {"waiting for the draw, current", 0, 0, 1, 0, CCardCode(), 256},
        {"waiting for the draw, other", 1, 0, 1, 0, CCardCode(), 1},
        {"other chair, empty table", 1, 0, 2, 0, CCardCode(), 1},
        {"other chair on a drawn card: eat and bump", 1, 2, 2, 2, S(7), 1 | 4 | 8},
        {"other chair on a played card", 1, 2, 2, 1, S(7), 1 | 4 | 8},
        {"winner on another chair's drawn card", 0, 2, 2, 2, S(7), 1 | 8 | 16},
        {"winner on another chair's played card: no 胡", 0, 2, 2, 1, S(7), 1 | 8},
        {"the next player may also eat it", 0, 1, 2, 2, S(7), 1 | 4 | 8 | 16},
        {"current, its played card", 0, 0, 2, 1, S(7), 1},
        {"current, its drawn card", 0, 0, 2, 2, S(7), 1 | 4 | 16 | 32 | 64},
        {"current, empty table", 0, 0, 2, 0, CCardCode(), 2},
    };
    for (const FlagCase& c : cases) {
        CCardRules rules;
        LoadFlagTable(rules, c);
        EXPECT_EQ(rules.GetActionFlags(c.chair), c.expected) << c.name;
    }
}

// The table is empty, so the win has to come from the hand alone. It is offered when nobody has
// acted yet, after a 歪, or when the last meld took a drawn card.
TEST(CardActionFlags, WinningBeforePlayingOnlyAfterAWaiADrawnMeldOrAtTheStart)
{
    // Chair 0 holds 一二三 七七七 八九十 壹壹 with 6 息 of exposed melds: it wins as it stands.
    struct Case
    {
        const char* name;
        uint8_t lastChair;
        uint16_t lastAction;
        // State of the table card when it was taken: 1 played, 2 drawn. All six melds get it, so
        // the newest one carries it too.
        uint16_t lastMeldFrom;
        uint16_t expected;
    };
    const Case cases[] = {
        {"the banker's first turn", 3, CARD_ACT_CANCEL, 1, 2 | 16},
        {"after its 歪", 0, CARD_ACT_WAI, 1, 2 | 16},
        {"after its 碰 of a drawn card", 0, CARD_ACT_BUMP, 2, 2 | 16},
        {"after its 吃 of a drawn card", 0, CARD_ACT_EAT, 2, 2 | 16},
        {"after its 碰 of a played card", 0, CARD_ACT_BUMP, 1, 2},
        {"after a draw", 0, CARD_ACT_DRAW, 2, 2},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 0, 0);
        GiveHand(rules, 0, {S(1), S(2), S(3), S(7), S(7), S(7), S(8), S(9), S(10), B(1), B(1)});
        for (int i = 0; i < 6; ++i)
            rules.melds[0].push_back(Meld(8, 1, B(10), 1, c.lastMeldFrom));
        rules.lastChair = c.lastChair;
        rules.lastAction = c.lastAction;
        EXPECT_EQ(rules.GetActionFlags(0), c.expected) << c.name;
    }
}

// Four 四 in hand allow 溜 with no card on the table, next to playing a card. Off turn the same hand
// leaves only cancel.
TEST(CardActionFlags, LiuOfferedOnTheChairsOwnTurn)
{
    CCardRules rules;
    StartRound(rules, 0, 0, 1);
    rules.lastChair = 2;
    rules.lastAction = CARD_ACT_CANCEL;
    GiveHand(rules, 0, {S(4), S(4), S(4), S(4), S(1)});
    EXPECT_EQ(rules.GetActionFlags(0), 2 | 64);
    rules.currentChair = 1;
    EXPECT_EQ(rules.GetActionFlags(0), 1);
}
