/*
 * Makes pseudo-random hands from a seed and gives each to both sides of a comparison: Load sets it
 * up in the engine as chair 0, while ToQuery turns it into counts for the exhaustive search.
 * MakeCase chooses between a special deal, a random deal and a hand built from melds. All draws
 * come from one Random passed by reference, so their number and order are part of the result: an
 * added or moved Below call changes the cases that follow for the same seed.
 */
#include "CardHandSamples.h"

#include "CardRules.h"

#include <algorithm>

namespace handsamples {

uint32_t Random::Next()
{
    // 64-bit LCG, high bits out.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 31 bits, so the result is below 2^31. The low bits of such a generator
    // repeat after short periods, and the modulo in Below would bring that out.
    return static_cast<uint32_t>(m_state >> 33);
}

namespace {

uint8_t Code(int kind, int rank) { return static_cast<uint8_t>(kind << 4 | rank); }

struct Copies
{
    int left[2][11];
    Copies()
    {
        for (auto& kind : left)
            std::fill(kind, kind + 11, 4);
    }
    // Takes all the ranks or none, so that a built hand cannot hold a fifth copy. Needs are
    // totalled first because a rank may repeat: {5, 5, 5} with two fives left must fail, though
    // each five alone would pass. Ranks must lie in 1..10.
    bool Take(int kind, std::initializer_list<int> ranks)
    {
        int need[11] = {};
        for (int r : ranks)
            ++need[r];
        for (int r = 1; r <= 10; ++r)
            if (left[kind - 1][r] < need[r])
                return false;
        for (int r = 1; r <= 10; ++r)
            left[kind - 1][r] -= need[r];
        return true;
    }
};

void AddRanks(std::vector<uint8_t>& hand, int kind, std::initializer_list<int> ranks)
{
    for (int r : ranks)
        hand.push_back(Code(kind, r));
}

// A hand made of melds of three and a two-card group, so that many of them win.
std::vector<uint8_t> BuildMeldedHand(Random& random, int melds)
{
    Copies copies;
    std::vector<uint8_t> hand;
    // A failed try still counts towards the 50, so the loop ends even when little fits, and the
    // hand may then have fewer melds than asked for.
    for (int placed = 0, tries = 0; placed < melds && tries < 50; ++tries) {
        const int kind = 1 + static_cast<int>(random.Below(2));
        const int shape = static_cast<int>(random.Below(7));
        const int r = 1 + static_cast<int>(random.Below(10));
        bool ok = false;
        if (shape <= 2) {
            ok = copies.Take(kind, {r, r, r});
            if (ok)
                AddRanks(hand, kind, {r, r, r});
        } else if (shape == 3) {
            ok = copies.Take(kind, {2, 7, 10});
            if (ok)
                AddRanks(hand, kind, {2, 7, 10});
        } else if (r <= 8) {
            ok = copies.Take(kind, {r, r + 1, r + 2});
            if (ok)
                AddRanks(hand, kind, {r, r + 1, r + 2});
        }
        placed += ok;
    }
    // Shape 0 is a pair, 1 two neighbours, 2 two cards with a gap, 3 two cards out of 2-7-10. The
    // first group that fits ends the loop.
    for (int tries = 0; tries < 50; ++tries) {
        const int kind = 1 + static_cast<int>(random.Below(2));
        const int r = 1 + static_cast<int>(random.Below(10));
        const int shape = static_cast<int>(random.Below(4));
        int second = r;
        if (shape == 1)
            second = r + 1;
        if (shape == 2)
            second = r + 2;
        if (shape == 3) {
            const int pairs[3][2] = {{2, 7}, {2, 10}, {7, 10}};
            const auto& pair = pairs[random.Below(3)];
            if (copies.Take(kind, {pair[0], pair[1]})) {
                AddRanks(hand, kind, {pair[0], pair[1]});
                break;
            }
            continue;
        }
        if (second <= 10 && copies.Take(kind, {r, second})) {
            AddRanks(hand, kind, {r, second});
            break;
        }
    }
    return hand;
}

std::vector<uint8_t> Deck()
{
    std::vector<uint8_t> deck;
    for (int kind = 1; kind <= 2; ++kind)
        for (int r = 1; r <= 10; ++r)
            for (int i = 0; i < 4; ++i)
                deck.push_back(Code(kind, r));
    return deck;
}

// Fisher-Yates from the back, written out because std::shuffle may order cards differently between
// libraries. Empty and one-card lists draw nothing.
void Shuffle(std::vector<uint8_t>& cards, Random& random)
{
    for (size_t i = cards.size(); i > 1; --i)
        std::swap(cards[i - 1], cards[random.Below(static_cast<uint32_t>(i))]);
}

int CountOf(const std::vector<uint8_t>& cards, uint8_t card)
{
    return static_cast<int>(std::count(cards.begin(), cards.end(), card));
}

std::vector<uint8_t> SpecialDeal(Random& random, int size)
{
    std::vector<uint8_t> distinct;
    for (int kind = 1; kind <= 2; ++kind)
        for (int r = 1; r <= 10; ++r)
            distinct.push_back(Code(kind, r));
    Shuffle(distinct, random);
    std::vector<uint8_t> cards;
    switch (random.Below(3)) {
    case 0:
        cards.assign(distinct.begin(), distinct.begin() + size);
        break;
    case 1:
        cards.assign(distinct.begin(), distinct.begin() + size - 1);
        cards.push_back(cards.front());
        break;
    default: {
        // Ten pairs need 20 cards, so a 19-card deal gets nine. Below(1) gives 0 but still
        // advances the generator.
        const int doubled = 9 + static_cast<int>(random.Below(size == 20 ? 2 : 1));
        for (int i = 0; i < doubled; ++i) {
            cards.push_back(distinct[i]);
            cards.push_back(distinct[i]);
        }
        // Nine pairs make 18 cards; the one or two still needed are either a card not yet used or
        // another copy of the first, and neither lowers the number of doubled cards.
        for (int i = doubled; static_cast<int>(cards.size()) < size; ++i)
            cards.push_back(random.Below(2) ? distinct[i] : cards.front());
        break;
    }
    }
    return cards;
}

}  // namespace

HandCase MakeCase(Random& random)
{
    HandCase c;
    const int exposed = static_cast<int>(random.Below(5));
    static const uint8_t exposedValues[] = {0, 0, 1, 1, 1, 4, 5};
    for (int i = 0; i < exposed; ++i)
        c.exposedXi.push_back(exposedValues[random.Below(sizeof exposedValues)]);
    c.chairIsCurrent = random.Below(2) == 0;
    c.chairIsBanker = random.Below(3) == 0;
    c.playedForbidden = random.Below(40) == 0;

    std::vector<uint8_t> cards;
    const uint32_t table = random.Below(10);  // below 7: a card lies on the table
    // Six cases in ten get a drawn card (state 2), one a played card (1) and three none (0).
    c.tableState = table < 6 ? 2 : table < 7 ? 1 : 0;
    if (random.Below(25) == 0) {
        // An untouched deal of the special kinds: no pair, one pair, or nine and more.
        c.exposedXi.clear();
        cards = SpecialDeal(random, c.chairIsBanker ? 20 : 19);
        if (c.tableState != 0)
            c.tableCard = cards.back();  // a fifth copy is impossible: at most two are held
    } else if (random.Below(10) < 4) {
        // A random deal of the size a chair holds after its exposed melds; an untouched deal
        // (19 or 20 cards, no melds) brings in the special-deal checks.
        std::vector<uint8_t> deck = Deck();
        Shuffle(deck, random);
        // A banker with two exposed melds gets 20 - 6 = 14 cards, or 13; the smallest hand is 19 -
        // 12 - 1 = 6. The table card is the next one in the deck, so it cannot be a fifth copy.
        const int size = (c.chairIsBanker ? 20 : 19) - 3 * exposed - static_cast<int>(random.Below(2));
        cards.assign(deck.begin(), deck.begin() + size);
        if (c.tableState != 0)
            c.tableCard = deck[size];
    } else {
        cards = BuildMeldedHand(random, 6 - exposed);
        // Sometimes one card is swapped for another, which mostly spoils the hand.
        if (!cards.empty() && random.Below(4) == 0) {
            const uint8_t replacement =
                Code(1 + static_cast<int>(random.Below(2)), 1 + static_cast<int>(random.Below(10)));
            if (CountOf(cards, replacement) < 4)
                cards[random.Below(static_cast<uint32_t>(cards.size()))] = replacement;
        }
        // Without this the card moved to the table would usually come from the two-card group,
        // which is added last.
        Shuffle(cards, random);
        if (c.tableState != 0 && !cards.empty()) {
            c.tableCard = cards.back();
            cards.pop_back();
        } else {
            c.tableState = 0;
        }
    }
    c.hand = cards;
    return c;
}

// One generator runs through all cases, so with the same seed a longer list begins with the same
// cases as a shorter one.
std::vector<HandCase> MakeCases(uint64_t seed, int n)
{
    Random random(seed);
    std::vector<HandCase> cases;
    cases.reserve(n);
    for (int i = 0; i < n; ++i)
        cases.push_back(MakeCase(random));
    return cases;
}

void Load(const HandCase& c, CCardRules& rules)
{
    rules.Reset();
    rules.ResetForRound();
    rules.ownChair = 0;
    rules.banker = c.chairIsBanker ? 0 : 1;
    rules.currentChair = c.chairIsCurrent ? 0 : 1;
    for (uint8_t card : c.hand)
        rules.hands[0].Add(CCardCode(card));
    rules.hands[0].Sort();
    CCardRules::CountCards(rules.counts[0], rules.hands[0]);
    for (uint8_t xi : c.exposedXi) {
        tagCardMeld meld;
        meld.kind = tagCardMeld::KIND_BUMP;
        meld.xi = xi;
        rules.melds[0].push_back(meld);
    }
    rules.tableCard = CCardCode(c.tableCard);
    rules.state = c.tableState;
    rules.playedForbidden[0] = c.playedForbidden ? 1 : 0;
}

handsearch::Query ToQuery(const HandCase& c)
{
    handsearch::Query q;
    // The high four bits are the kind and the low four the rank: 0x2A counts in hand[1][10].
    for (uint8_t card : c.hand)
        ++q.hand[(card >> 4) - 1][card & 15];
    q.tableCard = c.tableCard;
    q.chairIsCurrent = c.chairIsCurrent;
    for (uint8_t xi : c.exposedXi)
        q.exposedXi += xi;
    q.playedForbidden = c.playedForbidden;
    q.tableState = c.tableState;
    q.untouchedDealSize = c.chairIsBanker ? 20 : 19;
    return q;
}

}  // namespace handsamples
