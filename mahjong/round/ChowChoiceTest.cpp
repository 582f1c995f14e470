// The chow choice on its own: which tiles it offers, raises and chooses, and when it is open.
#include "ChowChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t kFive = 0x05;  // characters 5, the claimed tile

// Two chows are offered because a single one would be returned at once, leaving the choice closed
// and without a claimed tile.
CChowChoice OpenedOnFive()
{
    CChowChoice choice;
    EXPECT_EQ(choice.Open(kFive, CChowChoice::CHOW_LOW | CChowChoice::CHOW_MIDDLE), 0) << "two chows need a choice";
    return choice;
}

TEST(TileChowChoice, ClickChoosesTheChow)
{
    const CChowChoice choice = OpenedOnFive();
    // The last two rows choose nothing: the claimed tile itself has distance 0, and 0x15 has the
    // same value but lies sixteen codes away in another suit.
    const struct
    {
        uint8_t tile;
        int action;
    } cases[] = {{0x03, 4}, {0x04, 2}, {0x06, 2}, {0x07, 1}, {0x09, 0}, {0x05, 0}, {0x15, 0}};
    for (const auto& k : cases)
        EXPECT_EQ(choice.ChowOfClick(k.tile), k.action) << "tile 0x" << std::hex << int{k.tile};
}

TEST(TileChowChoice, HoveredTileRaisesItsPartner)
{
    const CChowChoice choice = OpenedOnFive();
    const struct
    {
        uint8_t hovered, raised;
    } cases[] = {{0x03, 0x04}, {0x04, 0x06}, {0x06, 0x04}, {0x07, 0x06}};
    // Each hover is tried against the whole hand, which shows that exactly one tile rises and that
    // the hovered tile is not raised itself. The 9 belongs to no chow with the claimed 5.
    const uint8_t hand[] = {0x03, 0x04, 0x06, 0x07, 0x09};
    for (const auto& k : cases)
        for (uint8_t tile : hand)
            EXPECT_EQ(choice.RisesWith(k.hovered, tile), tile == k.raised)
                << "hovered 0x" << std::hex << int{k.hovered} << " tile 0x" << int{tile};
    for (uint8_t tile : hand)
        EXPECT_FALSE(choice.RisesWith(0, tile)) << "nothing hovered raises nothing";
}

TEST(TileChowChoice, CandidatesClearedBeforeWritten)
{
    CChowChoice choice = OpenedOnFive();
    // Low writes 7 and 6, middle writes 4 and 6. The comparison covers all fourteen places, so the
    // ten unused ones must be zero.
    const uint8_t two[CChowChoice::kCandidates] = {0x07, 0x06, 0x04, 0x06};
    EXPECT_TRUE(std::equal(two, std::end(two), choice.Candidates()));
    // A single chow on a choice that is already open: it comes back at once, yet the candidates
    // are rewritten to 4 and 3.
    EXPECT_EQ(choice.Open(kFive, CChowChoice::CHOW_HIGH), CChowChoice::CHOW_HIGH);
    const uint8_t one[CChowChoice::kCandidates] = {0x04, 0x03};
    EXPECT_TRUE(std::equal(one, std::end(one), choice.Candidates())) << "a place left from the previous choice stays";
    EXPECT_TRUE(choice.IsCandidate(0x03));
    EXPECT_FALSE(choice.IsCandidate(0x07)) << "a candidate of the previous choice";
    EXPECT_FALSE(choice.IsCandidate(0)) << "an empty place";
}

TEST(TileChowChoice, OnlySeveralChowsOpenTheChoice)
{
    const struct
    {
        uint8_t offered;
        uint8_t claimAtOnce;
        bool open;
    } cases[] = {
        {CChowChoice::CHOW_LOW, CChowChoice::CHOW_LOW, false},
        {CChowChoice::CHOW_MIDDLE, CChowChoice::CHOW_MIDDLE, false},
        {CChowChoice::CHOW_HIGH, CChowChoice::CHOW_HIGH, false},
        {CChowChoice::CHOW_LOW | CChowChoice::CHOW_HIGH, 0, true},
        {CChowChoice::CHOW_ANY, 0, true},
    };
    for (const auto& k : cases) {
        CChowChoice choice;
        EXPECT_EQ(choice.Open(kFive, k.offered), k.claimAtOnce) << "offered " << int{k.offered};
        EXPECT_EQ(choice.IsOpen(), k.open) << "offered " << int{k.offered};
        // For a single chow these stay at the zeros of a new object, because Open returns before
        // storing them.
        EXPECT_EQ(choice.ClaimedTile(), k.open ? kFive : 0) << "offered " << int{k.offered};
        EXPECT_EQ(choice.OfferedChows(), k.open ? k.offered : 0) << "offered " << int{k.offered};
    }
}

TEST(TileChowChoice, CloseKeepsWhatClearForgets)
{
    CChowChoice choice = OpenedOnFive();
    // Only the open flag falls. A caller has to ask IsOpen before using the claimed tile or the
    // candidates, which still answer from the ended choice.
    choice.Close();
    EXPECT_FALSE(choice.IsOpen());
    EXPECT_EQ(choice.ClaimedTile(), kFive);
    EXPECT_TRUE(choice.IsCandidate(0x07));
    choice.Clear();
    EXPECT_EQ(choice.ClaimedTile(), 0);
    EXPECT_EQ(choice.OfferedChows(), 0);
    EXPECT_FALSE(choice.IsCandidate(0x07));
}

}  // namespace
