// The engine's hand analysis against the exhaustive reference, on generated and hand-picked hands.
#include "BruteForceHands.h"
#include "HandGenerator.h"
#include "TileRules.h"
#include "TileTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Built on the first call and then shared by the tests, because filling the tables is far more
// work than a lookup.
const CBruteForceHands& Reference()
{
    static const CBruteForceHands reference;
    return reference;
}

// Sets up just enough engine state for chair 0 to be asked about a win, its discards and its
// kongs.
CTileRules EngineFor(const tagGeneratedHand& hand)
{
    CTileRules rules;
    rules.ownChair = 0;
    rules.phase = 2;
    for (uint8_t code : hand.concealed)
        rules.hands[0].Add(CTileCode(code));
    // The methods under test read the counts and not the hand list, so without this step they
    // would see an empty hand.
    CTileRules::BuildCounts(rules.counts[0], rules.hands[0]);
    for (const tagGeneratedMeld& generated : hand.melds) {
        tagTileMeld meld;
        // Kind and key are what FindKongTiles reads from a meld when it looks for a pung to
        // extend.
        meld.kind = generated.kind;
        meld.param = 1;
        meld.key = CTileCode(generated.key);
        meld.chair = 3;
        for (int i = 0; i < 4; ++i)
            meld.tiles[i] = CTileCode(generated.tiles[i]);
        rules.melds[0].push_back(meld);
    }
    if (hand.open != 0) {
        // With another seat to move, chair 0 is treated as a claimant: CanHu adds lastTile to its
        // counts, and FindKongTiles considers that tile alone.
        rules.currentSeat = 3;
        rules.pendingState = 1;
        rules.lastTile = CTileCode(hand.open);
    } else {
        rules.currentSeat = 0;
        // With no open tile, CanHu answers only in its drawn state, and takes the tile in
        // drawnTile as the winning one.
        rules.pendingState = 4;
        rules.drawnTile[0] = CTileCode(hand.drawn);
    }
    return rules;
}

// The kongs the chair may declare, worked out from the plain bytes.
std::vector<uint8_t> KongCandidates(const tagGeneratedHand& hand, const CBruteForceHands::Kinds& kinds)
{
    // The order must match FindKongTiles, because the resulting lists are compared element by
    // element: fours in kind order first, then exposed pungs in meld order.
    std::vector<uint8_t> candidates;
    if (hand.open != 0) {
        const int kind = CBruteForceHands::KindOf(hand.open);
        // Four of a kind in the hand are no candidates here; facing a discard, the one possible
        // kong is three held tiles plus the open one.
        if (kind >= 0 && kinds[kind] >= 3)
            candidates.push_back(hand.open);
        return candidates;
    }
    for (int kind = 0; kind < 34; ++kind) {
        if (kinds[kind] >= 4)
            candidates.push_back(CBruteForceHands::CodeOf(kind));
    }
    for (const tagGeneratedMeld& meld : hand.melds) {
        const int kind = CBruteForceHands::KindOf(meld.key);
        if (meld.kind == 8 && kind >= 0 && kinds[kind] >= 1 && candidates.size() < 14)
            candidates.push_back(meld.key);
    }
    return candidates;
}

// Counts how often each question was answered with yes, so that the tests can demand a minimum of
// each.
struct Tally
{
    int wins = 0;
    int listening = 0;
    int kongs = 0;
    int listenKongs = 0;
};

// The ASSERT macros return from this function only, so a caller that loops has to check for a
// fatal failure itself.
void ExpectAgreement(const tagGeneratedHand& hand, Tally& tally)
{
    const CTileRules rules = EngineFor(hand);
    const CBruteForceHands& reference = Reference();
    CBruteForceHands::Kinds kinds = CBruteForceHands::KindsOf(hand.concealed);
    // Called from the failure messages, which are evaluated only when an assertion fails, so
    // passing hands cost no formatting.
    auto shown = [&hand] {
        return ::testing::PrintToString(hand.concealed) + " open " + std::to_string(hand.open) + " melds " +
               std::to_string(hand.melds.size());
    };

    // CanHu adds the open tile itself, so the reference needs it added here; the listen questions
    // below use the hand without it. A drawn tile is already among the concealed ones, and an open
    // value of 0 has no kind.
    CBruteForceHands::Kinds withOpen = kinds;
    if (CBruteForceHands::KindOf(hand.open) >= 0)
        ++withOpen[CBruteForceHands::KindOf(hand.open)];
    const bool wins = reference.Wins(withOpen);
    ASSERT_EQ(wins, rules.CanHu(0)) << "CanHu, got " << !wins << ", expected " << wins << ": " << shown();
    tally.wins += wins;

    // The same filler goes into both lists so that the comparison also covers when a list is
    // cleared. With 13 tiles both sides must leave 0x99 in place; with 14 tiles and no wait both
    // must end up empty.
    CTileList out = Tiles({0x99});
    std::vector<uint8_t> expected = {0x99};
    const bool listens = reference.ListenDiscards(kinds, expected);
    ASSERT_EQ(listens, rules.FindListenDiscards(0, out)) << "FindListenDiscards: " << shown();
    ASSERT_EQ(expected, Bytes(out)) << "FindListenDiscards: " << shown();
    tally.listening += listens;

    // Worked out without the engine, so a disagreement about which kongs exist can show here as
    // well.
    const std::vector<uint8_t> candidates = KongCandidates(hand, kinds);
    out = Tiles({0x99});
    expected = {0x99};
    const bool kongsKeep = reference.ListenKongs(kinds, candidates, expected);
    ASSERT_EQ(kongsKeep, rules.FindListenKongs(0, out)) << "FindListenKongs: " << shown();
    ASSERT_EQ(expected, Bytes(out)) << "FindListenKongs: " << shown();
    tally.kongs += !candidates.empty();
    tally.listenKongs += kongsKeep;
}

// The last tile counts as the drawn one and stays in the hand, so the list must not be empty.
tagGeneratedHand Drawn(std::vector<uint8_t> tiles)
{
    tagGeneratedHand hand;
    hand.concealed = tiles;
    hand.drawn = tiles.back();
    return hand;
}

// The open tile is not part of the list; the hand is one short of a complete one.
tagGeneratedHand OnDiscard(std::vector<uint8_t> tiles, uint8_t open)
{
    tagGeneratedHand hand;
    hand.concealed = tiles;
    hand.open = open;
    return hand;
}
}  // namespace

TEST(HandAgreement, ReferenceKnowsTheBasics)
{
    // These answers are known by hand and check the reference itself before the engine is measured
    // against it.
    const CBruteForceHands& reference = Reference();
    EXPECT_TRUE(reference.Wins(CBruteForceHands::KindsOf({0x11, 0x12, 0x13, 0x45, 0x45})));
    // Three different honours in a row are not a chow.
    EXPECT_FALSE(reference.Wins(CBruteForceHands::KindsOf({0x41, 0x42, 0x43, 0x45, 0x45})));
    // Four pairs leave two tiles in each suit, and only one suit may hold a pair.
    EXPECT_FALSE(reference.Wins(CBruteForceHands::KindsOf({0x11, 0x11, 0x29, 0x29, 0x35, 0x35, 0x41, 0x41})));
    // A pair alone wins, as when all four melds are exposed.
    EXPECT_TRUE(reference.Wins(CBruteForceHands::KindsOf({0x29, 0x29})));
}

TEST(HandAgreement, HandPickedHardHands)
{
    const tagGeneratedHand cases[] = {
        // Pure nine gates: every character completes it.
        Drawn({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x19, 0x19, 0x15}),
        OnDiscard({0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x19, 0x19}, 0x11),
        // Runs that must be read as chows, not pungs.
        Drawn({0x21, 0x21, 0x21, 0x21, 0x22, 0x22, 0x22, 0x22, 0x23, 0x23, 0x23, 0x23, 0x24, 0x24}),
        Drawn({0x32, 0x32, 0x32, 0x33, 0x33, 0x33, 0x34, 0x34, 0x34, 0x35, 0x35, 0x35, 0x36, 0x36}),
        Drawn({0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x14, 0x14, 0x14, 0x15, 0x15, 0x15, 0x16, 0x17}),
        // One suit in pairs reads as chows and a pair; seven pairs across suits is no win.
        Drawn({0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x16, 0x17, 0x17}),
        Drawn({0x11, 0x11, 0x29, 0x29, 0x35, 0x35, 0x41, 0x41, 0x42, 0x42, 0x45, 0x45, 0x47, 0x47}),
        // All honours.
        Drawn({0x41, 0x41, 0x41, 0x42, 0x42, 0x42, 0x43, 0x43, 0x43, 0x44, 0x44, 0x44, 0x45, 0x45}),
        Drawn({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47}),
        // Four of a kind held: the search also tries a fifth copy.
        Drawn({0x17, 0x17, 0x17, 0x17, 0x18, 0x26, 0x27, 0x28, 0x33, 0x33, 0x33, 0x46, 0x46, 0x19}),
        Drawn({0x11, 0x11, 0x11, 0x11, 0x12, 0x13, 0x14, 0x29, 0x29, 0x29, 0x31, 0x32, 0x33, 0x47}),
        // Flowers still in the hand, and a hand with every meld exposed.
        Drawn({0x51, 0x11, 0x12, 0x13, 0x55, 0x58, 0x29, 0x29}),
        Drawn({0x47, 0x47}),
        Drawn({0x47, 0x46}),
        OnDiscard({0x19}, 0x19),
        // Kongs that keep or break a wait.
        Drawn({0x12, 0x12, 0x12, 0x12, 0x17, 0x18, 0x45, 0x45, 0x33, 0x33, 0x33}),
        Drawn({0x13, 0x13, 0x13, 0x13, 0x16, 0x18, 0x33, 0x35, 0x45, 0x45, 0x45}),
        OnDiscard({0x39, 0x39, 0x39, 0x21, 0x22, 0x23, 0x41, 0x41, 0x15, 0x16}, 0x39),
    };
    Tally tally;
    for (const tagGeneratedHand& hand : cases)
        ExpectAgreement(hand, tally);
    // Agreeing on hands that fail would prove little, so a minimum of winning and waiting hands is
    // required.
    EXPECT_GE(tally.wins, 8);
    EXPECT_GE(tally.listening, 8);

    // A kong on an exposed pung whose fourth tile is held.
    tagGeneratedHand added = Drawn({0x27, 0x11, 0x12, 0x13, 0x45, 0x45, 0x31, 0x32});
    // Without the 0x27 the hand is 0x11 0x12 0x13, a pair of 0x45, and 0x31 0x32: seven tiles that
    // 0x33 completes, so this kong keeps the wait.
    added.melds.push_back({8, 0x27, {0x27, 0x27, 0x27, 0}});
    // No 0x36 is held, so this pung must not be offered as a kong.
    added.melds.push_back({8, 0x36, {0x36, 0x36, 0x36, 0}});
    ExpectAgreement(added, tally);
    // The tally still includes the cases above, such as the four 0x12 whose removal leaves 0x17
    // 0x18 waiting.
    EXPECT_GE(tally.listenKongs, 2);
}

TEST(HandAgreement, GeneratedHands)
{
    // 150,000 hands, 100,000 of them just drawn and the rest facing a discard.
    const std::vector<tagGeneratedHand> drawn = GenerateHands(0x5EED0001, 100000, true);
    // With drawnOnly false about one hand in three faces a discard; the others have just drawn.
    const std::vector<tagGeneratedHand> mixed = GenerateHands(0x5EED0002, 50000, false);
    Tally tally;
    for (const std::vector<tagGeneratedHand>* set : {&drawn, &mixed}) {
        for (const tagGeneratedHand& hand : *set) {
            ExpectAgreement(hand, tally);
            // Ends at the first disagreement instead of reporting every later hand too.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
    // The mix must exercise every outcome, or the agreement means little.
    EXPECT_GT(tally.wins, 10000);
    EXPECT_GT(tally.listening, 20000);
    EXPECT_GT(tally.kongs, 1000);
    EXPECT_GT(tally.listenKongs, 100);
    std::printf("wins %d, listening %d, with kongs %d, kongs keeping a wait %d\n", tally.wins, tally.listening,
                tally.kongs, tally.listenKongs);
}
