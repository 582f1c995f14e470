/*
 * Tests how a hand is judged and laid out: special deals, splitting one kind into melds, deciding
 * a win, naming the best two-card group and building the final arrangement. A win needs one kind
 * to leave a two-card group, the rest to split into melds, and exposed melds, split melds and
 * group together to reach seven 息. SplitMelds works on a tally of one kind and puts it back as it
 * found it; the other calls read the round's hand, table card, state and current chair, so each
 * case sets those first. The arrangement is left in the rules object for the caller to read.
 */
#include "CardTestSupport.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace {

std::vector<uint8_t> Layout(const CCardRules::MeldList& melds)
{
    // kind, xi, then the cards of each meld, for one-line comparisons
    std::vector<uint8_t> out;
    for (const tagCardMeld& meld : melds) {
        // Kinds are wider than a byte in the meld; the kinds compared here, 4 and 8, survive the
        // narrowing.
        out.push_back(static_cast<uint8_t>(meld.kind));
        out.push_back(meld.xi);
        for (uint8_t card : Cards(meld))
            out.push_back(card);
    }
    return out;
}

// Adds melds for their 息 alone. Six at the default of 1 give 6, one short of a win, so the hand
// itself has to supply the last point.
void Expose(CCardRules& rules, uint8_t chair, int melds, uint8_t xi = 1)
{
    for (int i = 0; i < melds; ++i)
        rules.melds[chair].push_back(Meld(8, xi, B(10), 1, 1));
}

}  // namespace

TEST(CardDeal, SpecialDealsOfAnUntouchedHand)
{
    struct Case
    {
        const char* name;
        uint8_t chair;
        std::initializer_list<CCardCode> hand;
        uint32_t expected;
    };
    // A deal counts as untouched at 19 cards, or 20 for the banker. No card held twice gives
    // 0x1000; exactly one pair, or nine different cards held at least twice, gives 0x2000. The
    // near misses are two pairs, eight cards held twice, and a hand one card short.
    const Case cases[] = {
        {"19 cards, no pair",
         1,
         {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8),
          B(9)},
         0x1000},
        {"19 cards, one pair",
         1,
         {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8),
          B(8)},
         0x2000},
        {"19 cards, two pairs",
         1,
         {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(1),
          B(2)},
         0},
        {"18 cards, no pair",
         1,
         {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8)},
         0},
        {"the banker holding 19",
         0,
         {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8),
          B(9)},
         0},
        {"the banker holding 20, no pair",
         0,
         {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10),
          B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8), B(9), B(10)},
         0x1000},
        {"nine cards held twice or more",
         1,
         {S(1), S(1), S(1), S(2), S(2), S(3), S(3), S(4), S(4), S(5), S(5), S(6), S(6), S(7), S(7), S(8), S(8), S(9),
          S(9)},
         0x2000},
        {"eight held twice",
         1,
         {S(1), S(1), S(2), S(2), S(3), S(3), S(4), S(4), S(5), S(5), S(6), S(6), S(7), S(7), S(8), S(8), B(1), B(2),
          B(3)},
         0},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 0, 0);
        GiveHand(rules, c.chair, c.hand);
        EXPECT_EQ(rules.CheckDeal(c.chair), c.expected) << c.name;
    }
    CCardRules rules;
    // Chair 3 has no hand, so it must be turned away before any per-chair table is indexed.
    EXPECT_EQ(rules.CheckDeal(3), 0u);
}

// The split takes the lowest rank left, tries the three shapes in turn and backs out of a choice
// whose rest does not split. Melds join the list on the way back, so the layout shows the lowest
// rank last.
TEST(CardSplit, LowestRankFirstTripleBeforeTwoSevenTenBeforeRun)
{
    struct Case
    {
        const char* name;
        std::initializer_list<CCardCode> hand;
        CCardCode table;
        bool splits;
        std::vector<uint8_t> layout;
    };
    // In the third case 2-2-2 would leave 3, 4, 7, 7, 10, 10, where 3 has no 5 for a run. The
    // triple is undone and the three 2s go to two 二七十 and the run 2-3-4. In the 九 case a run would
    // need rank 11, whose entry is already the total of kind 2.
    const Case cases[] = {
        {"three triples, the drawn one worth 4",
         {S(1), S(1), S(1), S(2), S(2), S(3), S(3), S(3)},
         S(2),
         true,
         {8, 3, 0x13, 0x13, 0x13, 8, 4, 0x12, 0x12, 0x12, 8, 3, 0x11, 0x11, 0x11}},
        {"二七十 before the run 二三四",
         {S(2), S(2), S(3), S(4), S(7), S(10)},
         CCardCode(),
         true,
         {4, 0, 0x12, 0x13, 0x14, 4, 1, 0x12, 0x17, 0x1A}},
        {"a triple that does not fit gives way to 二七十",
         {S(2), S(2), S(2), S(3), S(4), S(7), S(7), S(10), S(10)},
         CCardCode(),
         true,
         {4, 0, 0x12, 0x13, 0x14, 4, 1, 0x12, 0x17, 0x1A, 4, 1, 0x12, 0x17, 0x1A}},
        {"a triple and a run of the same rank",
         {S(4), S(4), S(4), S(5), S(6)},
         S(4),
         true,
         {4, 0, 0x14, 0x15, 0x16, 8, 4, 0x14, 0x14, 0x14}},
        {"no run from 九", {S(9), S(10), S(10)}, CCardCode(), false, {}},
        {"a gap", {S(1), S(2), S(4)}, CCardCode(), false, {}},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 0);
        GiveHand(rules, 0, c.hand);
        rules.tableCard = c.table;
        // SplitMelds works on the tally it is given, so the table card has to be added here;
        // rules.tableCard by itself only affects what a triple is worth.
        CardTally whole = rules.counts[0];
        CCardRules::AddToTally(whole, c.table);
        const CardTally before = whole;
        CCardRules::MeldList list;
        EXPECT_EQ(rules.SplitMelds(0, 1, &whole.entries[0], list), c.splits) << c.name;
        EXPECT_EQ(Layout(list), c.layout) << c.name;
        // The search takes cards out of the caller's tally as it goes and must return them after
        // success and failure alike.
        EXPECT_EQ(std::memcmp(whole.entries, before.entries, sizeof before.entries), 0) << c.name << ": tally restored";
    }
}

TEST(CardSplit, TripleWorthByHowItWasMade)
{
    // 三三三: held three (3), completed by another chair's card (1), including the own draw (4).
    struct Case
    {
        uint8_t current;
        std::initializer_list<CCardCode> hand;
        CCardCode table;
        uint8_t xi;
    };
    // In the last case the drawn card is S(5), which has no part in the triple, so the three held
    // cards keep their worth of 3.
    const Case cases[] = {
        {1, {S(3), S(3), S(3)}, CCardCode(), 3},
        {1, {S(3), S(3)}, S(3), 1},
        {0, {S(3), S(3)}, S(3), 4},
        {0, {S(3), S(3), S(3)}, S(5), 3},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, c.current);
        GiveHand(rules, 0, c.hand);
        rules.tableCard = c.table;
        // A total of 3 and three of rank 3. All cases pass the same tally, so the differing 息 can
        // only come from the hand, the table card and the current chair.
        uint8_t t[11] = {3, 0, 0, 3};
        CCardRules::MeldList list;
        ASSERT_TRUE(rules.SplitMelds(0, 1, t, list));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].xi, c.xi) << "current " << int(c.current);
    }
}

TEST(CardSplit, InconsistentTallyFailsWithoutWrapping)
{
    CCardRules rules;
    CCardRules::MeldList list;
    // The total says one card while rank 5 has three. Removing the triple would take the unsigned
    // total from 1 to 254, so the split has to refuse it.
    uint8_t fewTotal[11] = {1, 0, 0, 0, 0, 3};
    EXPECT_FALSE(rules.SplitMelds(0, 1, fewTotal, list));
    EXPECT_EQ(fewTotal[0], 1);
    EXPECT_EQ(fewTotal[5], 3);
    // Six cards are claimed but no rank has any, so the search for the lowest rank must stop at
    // the end of the ten ranks.
    uint8_t noRanks[11] = {6};
    EXPECT_FALSE(rules.SplitMelds(0, 2, noRanks, list));
    EXPECT_EQ(noRanks[0], 6);
    uint8_t fine[11] = {3, 1, 1, 1};
    EXPECT_FALSE(rules.SplitMelds(3, 1, fine, list)) << "no chair";
    EXPECT_TRUE(list.empty());
}

TEST(CardHu, WorkedExampleAnotherChairsDrawnFive)
{
    // Chair 1 is not current; it holds 一二三五五八八 and 6 息 of exposed melds; chair 0 drew 五.
    CCardRules rules;
    StartRound(rules, 1, 0);
    GiveHand(rules, 1, {S(1), S(2), S(3), S(5), S(5), S(8), S(8)});
    Expose(rules, 1, 6);
    PutOnTable(rules, S(5), CCardRules::STATE_DRAWN);
    // Eight cards with the drawn one, so two are left over as the group. Taking 8-8 leaves 1-2-3
    // and 5-5-5; taking 5-5 would leave 5-8-8, which is no meld. The sum is 6 exposed, 1 for the
    // triple finished on another chair's draw, 0 for the run and 1 for the pair, making 8.
    EXPECT_NE(rules.CanHu(1), 0);
    EXPECT_EQ(Layout(rules.arrangement),
              (std::vector<uint8_t>{8, 1, 0x15, 0x15, 0x15, 4, 0, 0x11, 0x12, 0x13, 8, 1, 0x18, 0x18}));
    EXPECT_NE(rules.GetActionFlags(1) & CARD_ACT_HU, 0);
}

TEST(CardHu, PairGroupReachesSevenWhereARunGroupDoesNot)
{
    struct Case
    {
        std::initializer_list<CCardCode> hand;
        int wins;
    };
    // With 6 exposed and 0 for the run 1-2-3, the group decides. A pair or 二七 adds 1 and reaches
    // seven; 5-6 and 5-7 are allowed groups but add nothing and stay at 6.
    const Case cases[] = {
        {{S(1), S(2), S(3), B(5), B(5)}, 1},
        {{S(1), S(2), S(3), B(5), B(6)}, 0},
        {{S(1), S(2), S(3), B(5), B(7)}, 0},
        {{S(1), S(2), S(3), B(2), B(7)}, 1},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 0);
        GiveHand(rules, 0, c.hand);
        Expose(rules, 0, 6);
        EXPECT_EQ(rules.CanHu(0) != 0, c.wins != 0) << "group " << std::hex << int(rules.hands[0].cards[3].Byte())
                                                    << "," << int(rules.hands[0].cards[4].Byte());
    }
}

TEST(CardHu, HandsThatNeverWin)
{
    struct Case
    {
        const char* name;
        std::initializer_list<CCardCode> hand;
        uint16_t state;
        bool forbiddenPlayed;
    };
    // Exactly one kind may leave two cards over; the other must be a multiple of three and split
    // completely. Four cards leave one over, and two cards in both kinds leave two groups. The
    // last case has the right sizes, but 1, 2 and 4 form no meld.
    const Case cases[] = {
        {"four small cards", {S(1), S(2), S(3), S(4), B(5), B(5)}, 0, false},
        {"two kinds each with a group", {S(1), S(1), B(5), B(5)}, 0, false},
        {"on a played card", {S(1), S(2), S(3), B(5), B(5)}, 1, false},
        {"after playing a forbidden card", {S(1), S(2), S(3), B(5), B(5)}, 0, true},
        {"the other kind does not split", {S(1), S(2), S(4), B(5), B(5)}, 0, false},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 0);
        GiveHand(rules, 0, c.hand);
        // Six melds of 5 give 30, so a shortage of 息 can never be the reason these hands are
        // refused.
        Expose(rules, 0, 6, 5);
        rules.state = c.state;
        rules.playedForbidden[0] = c.forbiddenPlayed;
        EXPECT_EQ(rules.CanHu(0), 0) << c.name;
    }
    CCardRules rules;
    EXPECT_EQ(rules.CanHu(3), 0);
}

TEST(CardHuCards, BestScoreFirstInCandidateOrder)
{
    struct Case
    {
        const char* name;
        std::initializer_list<CCardCode> hand;
        std::vector<uint8_t> cards;
    };
    // In the first case 1-3 leaves 2-3-4 and 3-4 leaves 1-2-3, both worth 0, so the earlier group
    // stays. In the second, the pair 4-4 scores 1 with the run 4-5-6 left, while 5-6 scores 0 but
    // leaves three held 4s worth 3. In the last, kind 2 does not split, which CanHu would refuse,
    // yet the pair is still named.
    const Case cases[] = {
        {"equal scores keep the earliest group", {S(1), S(2), S(3), S(3), S(4)}, {0x11, 0x13}},
        {"a run group whose rest is a triple outscores the pair", {S(4), S(4), S(4), S(5), S(6)}, {0x15, 0x16}},
        {"only 二七 leaves melds", {S(2), S(7), S(5), S(6), S(7)}, {0x12, 0x17}},
        {"only the group's kind is looked at", {S(1), S(1), B(1), B(4), B(9)}, {0x11, 0x11}},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        // Nothing is exposed in these cases and the answers are still true, so GetHuCards does not
        // ask for seven 息.
        StartRound(rules, 0, 1);
        GiveHand(rules, 0, c.hand);
        CCardList out;
        EXPECT_TRUE(rules.GetHuCards(0, out)) << c.name;
        EXPECT_EQ(Cards(out), c.cards) << c.name;
    }
}

TEST(CardHuCards, SpecialDealNamesNoCardsAndNoPairKindLeavesTheList)
{
    CCardRules rules;
    StartRound(rules, 0, 0, 0);
    GiveHand(rules, 1,
             {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7),
              B(8), B(9)});
    // Starts filled, so the empty list afterwards shows that the call cleared it. A caller must
    // expect true with no cards named.
    CCardList out = ListOf({S(1)});
    EXPECT_TRUE(rules.GetHuCards(1, out));
    EXPECT_TRUE(out.IsEmpty());

    GiveHand(rules, 1, {S(1), S(2), S(3), S(4)});
    out = ListOf({S(9)});
    // Four cards of one kind leave one over, so no group exists. The list keeps its old S(9), and
    // a caller has to check the return value before reading it.
    EXPECT_FALSE(rules.GetHuCards(1, out));
    EXPECT_EQ(Cards(out), std::vector<uint8_t>{0x19});
    EXPECT_FALSE(rules.GetHuCards(3, out));
}

TEST(CardArrangement, WinningLayoutWithTheNamedGroup)
{
    struct Case
    {
        CCardCode a, b;
        int result;
        std::vector<uint8_t> group;
    };
    // The group is named by the caller and laid last, after the melds. A pair is kind 8 worth 1,
    // two cards of a run are kind 4 worth 0, and 2-7 is kind 4 worth 1.
    const Case cases[] = {
        {B(1), B(1), 1, {8, 1, 0x21, 0x21}},
        {B(1), B(2), 1, {4, 0, 0x21, 0x22}},
        {B(2), B(4), 1, {4, 0, 0x22, 0x24}},
        {B(2), B(7), 1, {4, 1, 0x22, 0x27}},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 1);
        GiveHand(rules, 0, {S(1), S(2), S(3), S(7), S(7), S(7), S(8), S(9), S(10), c.a, c.b});
        // Four exposed 息 and 3 for the held 7-7-7 make seven, so even a group worth 0 wins.
        Expose(rules, 0, 4);
        EXPECT_EQ(rules.ArrangeWinningHand(0, c.a, c.b), c.result);
        std::vector<uint8_t> expected = {4, 0, 0x18, 0x19, 0x1A, 8, 3, 0x17, 0x17, 0x17, 4, 0, 0x11, 0x12, 0x13};
        expected.insert(expected.end(), c.group.begin(), c.group.end());
        EXPECT_EQ(Layout(rules.arrangement), expected) << std::hex << int(c.a.Byte()) << "," << int(c.b.Byte());
    }
}

TEST(CardArrangement, RefusedLayouts)
{
    struct Case
    {
        const char* name;
        CCardCode a, b;
        uint16_t state;
        bool forbiddenPlayed;
    };
    // The named pair has to be removable from the hand before the rest is split. B(2) twice shows
    // that the second card is checked against what remains after the first is taken.
    const Case cases[] = {
        {"cards the hand does not hold", B(2), B(3), 0, false},
        {"a first card the hand does not hold", B(3), B(1), 0, false},
        {"a pair of which the hand holds one", B(2), B(2), 0, false},
        {"cards of the other kind", S(1), S(2), 0, false},
        {"an invalid card", B(1), CCardCode(0x2B), 0, false},
        {"on a played card", B(1), B(2), 1, false},
        {"after playing a forbidden card", B(1), B(2), 0, true},
    };
    for (const Case& c : cases) {
        CCardRules rules;
        StartRound(rules, 0, 1);
        GiveHand(rules, 0, {S(1), S(2), S(3), B(1), B(2)});
        // There is far more 息 than a win needs, which leaves the named cards, the state or the
        // forbidden play as the cause of each refusal.
        Expose(rules, 0, 6, 5);
        rules.state = c.state;
        rules.playedForbidden[0] = c.forbiddenPlayed;
        EXPECT_EQ(rules.ArrangeWinningHand(0, c.a, c.b), 0) << c.name;
    }
    // Too few 息 lays the hand out but does not call it a win.
    CCardRules rules;
    StartRound(rules, 0, 1);
    GiveHand(rules, 0, {S(1), S(2), S(3), B(1), B(2)});
    EXPECT_EQ(rules.ArrangeWinningHand(0, B(1), B(2)), 0);
    // The run and the group are both laid out although the result was 0, so a filled arrangement
    // is no proof of a win.
    EXPECT_EQ(rules.arrangement.size(), 2u);
}

TEST(CardArrangement, SpecialDealsArePackedFourToAMeld)
{
    CCardRules rules;
    StartRound(rules, 0, 1, 0);
    GiveHand(rules, 1,
             {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9), S(10), B(1), B(2), B(3), B(4), B(5), B(6), B(7),
              B(8), B(9)});
    // A special deal is recognised before the named cards matter, so zero codes are accepted and
    // the deal's own code is returned.
    EXPECT_EQ(rules.ArrangeWinningHand(1, CCardCode(), CCardCode()), 0x1000);
    // Packing follows byte order and runs across kinds: the third meld holds S(9), S(10), B(1) and
    // B(2). Nineteen cards fill four melds and leave three for the fifth.
    EXPECT_EQ(
        Layout(rules.arrangement),
        (std::vector<uint8_t>{4,    0,    0x11, 0x12, 0x13, 0x14, 4,    0,    0x15, 0x16, 0x17, 0x18, 4,    0,   0x19,
                              0x1A, 0x21, 0x22, 4,    0,    0x23, 0x24, 0x25, 0x26, 4,    0,    0x27, 0x28, 0x29}));

    // The banker's 20 with four 一 and eight pairs: the four first (worth 0), then the pairs.
    GiveHand(rules, 0, {S(1), S(1), S(1), S(1), S(2), S(2), S(3), S(3), S(4), S(4),
                        S(5), S(5), S(6), S(6), S(7), S(7), S(8), S(8), S(9), S(9)});
    EXPECT_EQ(rules.ArrangeWinningHand(0, CCardCode(), CCardCode()), 0x2000);
    EXPECT_EQ(
        Layout(rules.arrangement),
        (std::vector<uint8_t>{8, 0, 0x11, 0x11, 0x11, 0x11, 4, 0, 0x12, 0x12, 0x13, 0x13, 4, 0, 0x14, 0x14, 0x15, 0x15,
                              4, 0, 0x16, 0x16, 0x17, 0x17, 4, 0, 0x18, 0x18, 0x19, 0x19}));
    EXPECT_EQ(rules.arrangement[0].takenCard, S(1));

    // Three of a card are a triple worth 3.
    GiveHand(rules, 1,
             {S(1), S(1), S(1), S(2), S(2), S(3), S(3), S(4), S(4), S(5), S(5), S(6), S(6), S(7), S(7), S(8), S(8),
              S(9), S(9)});
    // The triple is laid first and the sixteen paired cards fill four more melds, which gives the
    // five counted below.
    EXPECT_EQ(rules.ArrangeWinningHand(1, CCardCode(), CCardCode()), 0x2000);
    ASSERT_EQ(rules.arrangement.size(), 5u);
    EXPECT_EQ(Layout({rules.arrangement[0]}), (std::vector<uint8_t>{8, 3, 0x11, 0x11, 0x11}));
}

TEST(CardMeldXi, SumsAndClears)
{
    CCardRules rules;
    rules.melds[2] = {Meld(4, 1), Meld(8, 1), Meld(32, 4), Meld(64, 5)};
    EXPECT_EQ(rules.GetMeldXi(2), 11);
    EXPECT_EQ(rules.GetMeldXi(3), 0);
    EXPECT_TRUE(rules.ClearExposedMeldXi(2));
    // Kinds 4 and 8 lose their 1 each, taking 11 down to 9; the 歪 and 溜 keep 4 and 5.
    EXPECT_EQ(rules.GetMeldXi(2), 9);
    EXPECT_EQ(rules.melds[2][0].xi, 0);
    EXPECT_EQ(rules.melds[2][1].xi, 0);
    EXPECT_FALSE(rules.ClearExposedMeldXi(3));

    rules.arrangement = {Meld(4, 0), Meld(8, 1), Meld(8, 3), Meld(8, 4)};
    // Here the worth decides and not the kind: of three kind-8 melds the one worth 1 drops to 0,
    // while those worth 3 and 4 are kept.
    EXPECT_TRUE(rules.ClearLowArrangementXi());
    const uint8_t expected[] = {0, 0, 3, 4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rules.arrangement[i].xi, expected[i]) << i;
}
