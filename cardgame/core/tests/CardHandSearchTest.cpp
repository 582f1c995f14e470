// The engine's 胡 test and 胡 cards against the exhaustive search, on generated and chosen hands.
#include "CardHandSamples.h"
#include "CardRules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string Describe(const handsamples::HandCase& c)
{
    std::ostringstream out;
    out << std::hex << "hand";
    for (uint8_t card : c.hand)
        out << ' ' << int(card);
    out << " | table " << int(c.tableCard) << std::dec << " state " << c.tableState << " exposed";
    for (uint8_t xi : c.exposedXi)
        out << ' ' << int(xi);
    out << (c.chairIsCurrent ? " current" : "") << (c.chairIsBanker ? " banker" : "")
        << (c.playedForbidden ? " forbidden-played" : "");
    return out.str();
}

std::vector<uint8_t> EngineLayout(const CCardRules::MeldList& melds)
{
    std::vector<uint8_t> out;
    for (const tagCardMeld& meld : melds) {
        out.push_back(static_cast<uint8_t>(meld.kind));
        out.push_back(meld.xi);
        for (int k = 0; k < 3; ++k)
            out.push_back(meld.cards[k].Byte());
        out.push_back(meld.cards[3].Byte());
    }
    return out;
}

std::vector<uint8_t> SearchLayout(const std::vector<handsearch::Meld>& melds)
{
    std::vector<uint8_t> out;
    for (const handsearch::Meld& meld : melds) {
        out.push_back(static_cast<uint8_t>(meld.kind));
        out.push_back(static_cast<uint8_t>(meld.xi));
        for (uint8_t card : meld.cards)
            out.push_back(card);
        out.push_back(0);
    }
    return out;
}

struct Tally
{
    int wins = 0;
    int namesCards = 0;
    int specialDeals = 0;
};

// Returns false at the first disagreement, with the reason in `why`.
bool Agree(const handsamples::HandCase& c, Tally& tally, std::string& why)
{
    CCardRules rules;
    handsamples::Load(c, rules);
    const handsearch::Answer expected = handsearch::Search(handsamples::ToQuery(c));

    const bool wins = rules.CanHu(0) != 0;
    if (wins != expected.wins) {
        why = "CanHu gave " + std::to_string(wins) + ", expected " + std::to_string(expected.wins);
        return false;
    }
    if (wins) {
        int total = rules.GetMeldXi(0);
        for (const tagCardMeld& meld : rules.arrangement)
            total += meld.xi;
        if (total != expected.totalXi) {
            why = "total 息 " + std::to_string(total) + ", expected " + std::to_string(expected.totalXi);
            return false;
        }
        if (EngineLayout(rules.arrangement) != SearchLayout(expected.arrangement)) {
            why = "arrangement differs";
            return false;
        }
        ++tally.wins;
    }

    CCardList out;
    const bool names = rules.GetHuCards(0, out);
    if (names != expected.namesCards) {
        why = "GetHuCards gave " + std::to_string(names) + ", expected " + std::to_string(expected.namesCards);
        return false;
    }
    if (names) {
        const bool special = out.IsEmpty();
        if (special != expected.specialDeal) {
            why = "special deal " + std::to_string(special) + ", expected " + std::to_string(expected.specialDeal);
            return false;
        }
        if (!special && (out.count != 2 || out.cards[0].Byte() != expected.huCards[0] ||
                         out.cards[1].Byte() != expected.huCards[1])) {
            std::ostringstream s;
            s << std::hex << "hu cards " << int(out.cards[0].Byte()) << "," << int(out.cards[1].Byte()) << ", expected "
              << int(expected.huCards[0]) << "," << int(expected.huCards[1]);
            why = s.str();
            return false;
        }
        ++tally.namesCards;
        tally.specialDeals += special;
    }
    return true;
}

}  // namespace

TEST(CardHandSearch, AgreesOnGeneratedHands)
{
    const int n = 100000;
    const std::vector<handsamples::HandCase> cases = handsamples::MakeCases(7, n);
    Tally tally;
    for (const handsamples::HandCase& c : cases) {
        std::string why;
        ASSERT_TRUE(Agree(c, tally, why)) << why << "\n" << Describe(c);
    }
    // The generator must give the search real work: wins, declarations and special deals.
    EXPECT_GT(tally.wins, n / 10) << "got " << tally.wins << " winning hands";
    EXPECT_GT(tally.namesCards, n / 5) << "got " << tally.namesCards;
    EXPECT_GT(tally.specialDeals, 20) << "got " << tally.specialDeals;
}

namespace {

handsamples::HandCase Hand(std::initializer_list<uint8_t> cards, uint8_t table, uint16_t state,
                           std::initializer_list<uint8_t> exposed, bool current, bool banker = false)
{
    handsamples::HandCase c;
    c.hand = cards;
    c.tableCard = table;
    c.tableState = state;
    c.exposedXi = exposed;
    c.chairIsCurrent = current;
    c.chairIsBanker = banker;
    return c;
}

}  // namespace

TEST(CardHandSearch, AgreesOnChosenHands)
{
    const handsamples::HandCase cases[] = {
        // The worked example: another chair's drawn 五.
        Hand({0x11, 0x12, 0x13, 0x15, 0x15, 0x18, 0x18}, 0x15, 2, {1, 1, 1, 1, 1, 1}, false),
        // Four of each of 二 七 十: triples first, never three 二七十.
        Hand({0x12, 0x12, 0x12, 0x12, 0x17, 0x17, 0x17, 0x17, 0x1A, 0x1A, 0x1A, 0x1A, 0x25, 0x25}, 0, 0, {}, true),
        // Runs and triples of one rank mixed: 一一一一 二二 三三 四.
        Hand({0x11, 0x11, 0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x21, 0x21}, 0x14, 2, {4}, true),
        // Twenty cards, the banker, with a drawn card: no special deal once the card is drawn in.
        Hand({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A,
              0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A},
             0x2A, 2, {}, true, true),
        // Both kinds with a group: never a win.
        Hand({0x11, 0x11, 0x21, 0x21}, 0, 0, {5, 5}, true),
        // The group is one of two cards apart at ten.
        Hand({0x18, 0x1A, 0x22, 0x27, 0x2A}, 0x2A, 2, {5, 1}, false),
        // Equal scores: the earliest group is named.
        Hand({0x11, 0x12, 0x13, 0x13, 0x14}, 0, 0, {5, 5}, true),
        // The table card completes a triple of the current chair (4) or of another (1).
        Hand({0x16, 0x16, 0x17, 0x18, 0x19, 0x23, 0x23}, 0x16, 2, {5}, true),
        Hand({0x16, 0x16, 0x17, 0x18, 0x19, 0x23, 0x23}, 0x16, 2, {5}, false),
        // On a played card nothing wins, though the 胡 cards are still named.
        Hand({0x16, 0x16, 0x17, 0x18, 0x19, 0x23, 0x23}, 0x16, 1, {5, 5}, false),
    };
    Tally tally;
    for (const handsamples::HandCase& c : cases) {
        std::string why;
        EXPECT_TRUE(Agree(c, tally, why)) << why << "\n" << Describe(c);
    }
    EXPECT_GE(tally.wins, 4);
}

// The engine keeps only the first split of each group, yet with these 息 values the first split of
// a group is always one of its best: a hand wins exactly when some split of some group reaches 7.
TEST(CardHandSearch, WinsExactlyWhenAnySplitReachesSeven)
{
    const std::vector<handsamples::HandCase> cases = handsamples::MakeCases(11, 100000);
    int wins = 0;
    for (const handsamples::HandCase& c : cases) {
        const handsearch::Query query = handsamples::ToQuery(c);
        if (query.playedForbidden || query.tableState == 1)
            continue;
        CCardRules rules;
        handsamples::Load(c, rules);
        const bool reachable = handsearch::BestTotalOverAllSplits(query) >= 7;
        ASSERT_EQ(rules.CanHu(0) != 0, reachable) << Describe(c);
        wins += reachable;
    }
    EXPECT_GT(wins, 10000) << "got " << wins;
}
