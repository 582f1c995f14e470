/*
 * Checks the card byte, the fixed-size card list and the tally on their own, with no round set up.
 * A card's byte holds the kind above the low four bits and the rank in them. The tally maps that
 * byte to an index, each kind owning a total followed by ten rank counts. Validity links the
 * three: a code outside two kinds and ten ranks can sit in a list, but must change neither a rank
 * count nor a total.
 */
#include "CardTestSupport.h"

#include <gtest/gtest.h>

using namespace cardtest;

TEST(CardCode, MadeFromKindAndRank)
{
    struct Case
    {
        uint8_t kind, rank, expected;
    };
    const Case cases[] = {
        {1, 1, 0x11}, {1, 10, 0x1A}, {2, 1, 0x21}, {2, 10, 0x2A}, {1, 0x1B, 0x1B},  // the rank is masked to four bits
        {3, 1, 0x31},                                                               // the kind is not
    };
    for (const Case& c : cases) {
        const CCardCode card = CCardCode::Make(c.kind, c.rank);
        EXPECT_EQ(card.Byte(), c.expected) << "kind " << int(c.kind) << " rank " << int(c.rank);
    }
    EXPECT_TRUE(CCardCode().IsZero());
    EXPECT_EQ(S(3).Offset(2), S(5));
    EXPECT_EQ(B(9).Offset(-8), B(1));
}

TEST(CardCode, ValidOnlyForTwoKindsAndTenRanks)
{
    const uint8_t valid[] = {0x11, 0x15, 0x1A, 0x21, 0x2A};
    // The misses sit just outside the ranges: rank 0 in 0x10 and 0x20, rank 11 in 0x1B and 0x2B,
    // kind 0 in 0x01, kind 3 in 0x31.
    const uint8_t invalid[] = {0x00, 0x10, 0x1B, 0x1F, 0x20, 0x2B, 0x01, 0x31, 0x3A, 0xFF};
    for (uint8_t b : valid)
        EXPECT_TRUE(CCardRules::IsValidCard(CCardCode(b))) << std::hex << int(b);
    for (uint8_t b : invalid)
        EXPECT_FALSE(CCardRules::IsValidCard(CCardCode(b))) << std::hex << int(b);
}

TEST(CardList, HoldsAtMostTwentyCards)
{
    CCardList list;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(list.Add(S(1 + i % 10)));
    EXPECT_FALSE(list.Add(B(1)));
    EXPECT_EQ(list.count, 20u);
    EXPECT_EQ(list.cards[19], S(10));
}

TEST(CardList, RemoveTakesOnlyTheFirstEqualCardAndClosesUp)
{
    CCardList list = ListOf({S(1), S(5), S(2), S(5), S(9)});
    ASSERT_TRUE(list.Remove(S(5)));
    EXPECT_EQ(Cards(list), (std::vector<uint8_t>{0x11, 0x12, 0x15, 0x19}));
    EXPECT_FALSE(list.Remove(B(5)));
    EXPECT_EQ(list.count, 4u);
    CCardList empty;
    // A new list has zero bytes in its slots, so a search that ran past count would find this zero
    // card.
    EXPECT_FALSE(empty.Remove(CCardCode()));
}

TEST(CardList, SortsAscendingByByte)
{
    CCardList list = ListOf({B(1), S(10), S(3), S(3)});
    list.Sort();
    EXPECT_EQ(Cards(list), (std::vector<uint8_t>{0x13, 0x13, 0x1A, 0x21}));
}

TEST(CardList, ClearKeepsSlotsAndAssignmentCopiesAll)
{
    CCardList list = ListOf({S(4), S(6)});
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // Clear resets the count alone, so a reader must stop at count; the old bytes are still there.
    EXPECT_EQ(list.cards[1], S(6));
    CCardList copy;
    copy = list;
    EXPECT_EQ(copy.count, 0u);
    EXPECT_EQ(copy.cards[0], S(4));
    EXPECT_EQ(copy.cards[1], S(6));
}

TEST(CardTally, LayoutPerKindAndRank)
{
    EXPECT_EQ(CardTally::IndexOf(S(1)), 1);
    EXPECT_EQ(CardTally::IndexOf(S(10)), 10);
    EXPECT_EQ(CardTally::IndexOf(B(1)), 12);
    EXPECT_EQ(CardTally::IndexOf(B(10)), 21);
    // Kind 2 starts after eleven entries, so its rank r lies at 11 + r: B(3) is at 14.
    EXPECT_EQ(CardTally::TotalIndexOf(2), 11);
}

TEST(CardTally, CountSkipsInvalidCodes)
{
    CCardList zeros;
    zeros.count = 19;  // another chair's hand: a count and nothing else
    CardTally tally;
    // The junk fill shows that CountCards clears the tally itself instead of adding to what was
    // there.
    std::memset(tally.entries, 0x55, sizeof tally.entries);
    CCardRules::CountCards(tally, zeros);
    for (int i = 0; i < CardTally::SIZE; ++i)
        EXPECT_EQ(tally[i], 0) << "entry " << i;

    CCardList mixed = ListOf({S(2), CCardCode(0x1B), B(10), CCardCode(0x31), CCardCode(0x10), S(2)});
    CCardRules::CountCards(tally, mixed);
    EXPECT_EQ(tally[0], 2);
    EXPECT_EQ(tally[2], 2);
    EXPECT_EQ(tally[11], 1);
    EXPECT_EQ(tally[21], 1);
    int sum = 0;
    for (int i = 0; i < CardTally::SIZE; ++i)
        sum += tally[i];
    EXPECT_EQ(sum, 6) << "only the three valid cards and their totals";
}

TEST(CardTally, AddAndRemoveTouchOnlyValidHeldCards)
{
    CardTally tally = {};
    CCardRules::AddToTally(tally, B(3));
    CCardRules::AddToTally(tally, CCardCode(0x2B));
    CCardRules::AddToTally(tally, CCardCode());
    EXPECT_EQ(tally[14], 1);
    EXPECT_EQ(tally[11], 1);
    EXPECT_EQ(tally[0], 0);

    // Not held: the kind's total must stay.
    CCardRules::RemoveFromTally(tally, B(4));
    // B(3) is still counted, so a lower total here would no longer equal the sum of its ranks.
    EXPECT_EQ(tally[11], 1);
    EXPECT_EQ(tally[15], 0);
    CCardRules::RemoveFromTally(tally, CCardCode(0x2F));
    EXPECT_EQ(tally[11], 1);
    CCardRules::RemoveFromTally(tally, B(3));
    EXPECT_EQ(tally[14], 0);
    EXPECT_EQ(tally[11], 0);
}
