#include "BruteForceHands.h"

#include <random>

namespace
{
constexpr uint8_t kMeldsOnly = 1;
constexpr uint8_t kMeldsAndPair = 2;
constexpr int kMaxDigit = 5;
constexpr int kMaxMelds = 4;

int Power6(int n)
{
    int p = 1;
    while (n-- > 0)
        p *= 6;
    return p;
}

struct Enumerator
{
    int digits;
    bool chows;
    std::vector<uint8_t>& table;
    std::array<int, 9> held{};

    int Index() const
    {
        int index = 0;
        for (int d = digits - 1; d >= 0; --d)
            index = index * 6 + held[d];
        return index;
    }

    void MarkWithPairs()
    {
        table[Index()] |= kMeldsOnly;
        for (int v = 0; v < digits; ++v)
        {
            if (held[v] + 2 > kMaxDigit)
                continue;
            held[v] += 2;
            table[Index()] |= kMeldsAndPair;
            held[v] -= 2;
        }
    }

    // Melds are numbered pungs 0..digits-1, then chows starting at 0..6; taken in non-decreasing order
    // so that each multiset of melds is visited once.
    void Walk(int firstMeld, int meldsLeft)
    {
        MarkWithPairs();
        if (meldsLeft == 0)
            return;
        const int meldKinds = digits + (chows ? 7 : 0);
        for (int m = firstMeld; m < meldKinds; ++m)
        {
            if (m < digits)
            {
                if (held[m] + 3 > kMaxDigit)
                    continue;
                held[m] += 3;
                Walk(m, meldsLeft - 1);
                held[m] -= 3;
            }
            else
            {
                const int s = m - digits;
                if (held[s] >= kMaxDigit || held[s + 1] >= kMaxDigit || held[s + 2] >= kMaxDigit)
                    continue;
                ++held[s];
                ++held[s + 1];
                ++held[s + 2];
                Walk(m, meldsLeft - 1);
                --held[s];
                --held[s + 1];
                --held[s + 2];
            }
        }
    }
};

int Total(const CBruteForceHands::Kinds& kinds)
{
    int total = 0;
    for (uint8_t n : kinds)
        total += n;
    return total;
}
}

CBruteForceHands::CBruteForceHands()
{
    numberSuit_.assign(Power6(9), 0);
    Enumerator numbers{9, true, numberSuit_};
    numbers.Walk(0, kMaxMelds);
    honours_.assign(Power6(7), 0);
    Enumerator honours{7, false, honours_};
    honours.Walk(0, kMaxMelds);
}

int CBruteForceHands::KindOf(uint8_t code)
{
    const int suit = code >> 4;
    const int value = code & 0x0F;
    if (suit >= 1 && suit <= 3 && value >= 1 && value <= 9)
        return (suit - 1) * 9 + value - 1;
    if (suit == 4 && value >= 1 && value <= 7)
        return 27 + value - 1;
    return -1;
}

uint8_t CBruteForceHands::CodeOf(int kind)
{
    if (kind < 27)
        return static_cast<uint8_t>(((kind / 9 + 1) << 4) | (kind % 9 + 1));
    return static_cast<uint8_t>(0x40 | (kind - 27 + 1));
}

CBruteForceHands::Kinds CBruteForceHands::KindsOf(const std::vector<uint8_t>& codes)
{
    Kinds kinds{};
    for (uint8_t code : codes)
    {
        const int kind = KindOf(code);
        if (kind >= 0)
            ++kinds[kind];
    }
    return kinds;
}

bool CBruteForceHands::Lookup(const Kinds& kinds, int first, int digits, const std::vector<uint8_t>& table,
                              uint8_t flag) const
{
    int index = 0;
    for (int d = digits - 1; d >= 0; --d)
    {
        if (kinds[first + d] > kMaxDigit)
            return false;
        index = index * 6 + kinds[first + d];
    }
    return (table[index] & flag) != 0;
}

bool CBruteForceHands::Wins(const Kinds& kinds) const
{
    static const int firsts[4] = {0, 9, 18, 27};
    for (int pairSuit = 0; pairSuit < 4; ++pairSuit)
    {
        bool all = true;
        for (int suit = 0; suit < 4 && all; ++suit)
        {
            const uint8_t flag = suit == pairSuit ? kMeldsAndPair : kMeldsOnly;
            const bool honours = suit == 3;
            all = Lookup(kinds, firsts[suit], honours ? 7 : 9, honours ? honours_ : numberSuit_, flag);
        }
        if (all)
            return true;
    }
    return false;
}

bool CBruteForceHands::OneTileFromWin(Kinds& kinds) const
{
    // Each suit's place in its table is worked out once; one more tile moves only its own suit.
    static const int firsts[4] = {0, 9, 18, 27};
    int index[4];
    uint8_t flags[4];
    for (int suit = 0; suit < 4; ++suit)
    {
        const int digits = suit == 3 ? 7 : 9;
        index[suit] = 0;
        for (int d = digits - 1; d >= 0; --d)
        {
            if (kinds[firsts[suit] + d] > kMaxDigit)
                return false;
            index[suit] = index[suit] * 6 + kinds[firsts[suit] + d];
        }
        flags[suit] = (suit == 3 ? honours_ : numberSuit_)[index[suit]];
    }
    int power = 1;
    for (int w = 0; w < 34; ++w)
    {
        const int suit = w < 27 ? w / 9 : 3;
        const int digit = w - firsts[suit];
        power = digit == 0 ? 1 : power * 6;
        if (kinds[w] + 1 > kMaxDigit)
            continue;
        uint8_t with[4] = {flags[0], flags[1], flags[2], flags[3]};
        with[suit] = (suit == 3 ? honours_ : numberSuit_)[index[suit] + power];
        for (int pairSuit = 0; pairSuit < 4; ++pairSuit)
        {
            bool all = true;
            for (int t = 0; t < 4 && all; ++t)
                all = (with[t] & (t == pairSuit ? kMeldsAndPair : kMeldsOnly)) != 0;
            if (all)
                return true;
        }
    }
    return false;
}

bool CBruteForceHands::ListenDiscards(const Kinds& kinds, std::vector<uint8_t>& out) const
{
    if (Total(kinds) % 3 != 2)
        return false;
    out.clear();
    Kinds work = kinds;
    for (int d = 0; d < 34; ++d)
    {
        if (work[d] == 0)
            continue;
        --work[d];
        if (OneTileFromWin(work))
            out.push_back(CodeOf(d));
        ++work[d];
    }
    return !out.empty();
}

bool CBruteForceHands::ListenKongs(const Kinds& kinds, const std::vector<uint8_t>& candidates,
                                   std::vector<uint8_t>& out) const
{
    if (candidates.empty())
        return false;
    out.clear();
    for (uint8_t code : candidates)
    {
        Kinds work = kinds;
        const int kind = KindOf(code);
        if (kind >= 0)
            work[kind] = 0;
        if (Total(work) % 3 != 1)
            return false;
        if (OneTileFromWin(work))
            out.push_back(code);
    }
    return !out.empty();
}

namespace
{
class HandMaker
{
public:
    explicit HandMaker(uint32_t seed) : random_(seed) {}

    tagGeneratedHand Make(bool drawnOnly)
    {
        left_.fill(4);
        tagGeneratedHand hand;
        const int meldRoll = Below(100);
        const int exposed = meldRoll < 40 ? 0 : meldRoll < 65 ? 1 : meldRoll < 80 ? 2 : meldRoll < 92 ? 3 : 4;
        const bool drawn = drawnOnly || Below(3) != 0;
        const int concealed = (drawn ? 14 : 13) - 3 * exposed;
        for (int i = 0; i < exposed; ++i)
            hand.melds.push_back(ExposedMeld());

        std::vector<uint8_t> tiles;
        const int style = Below(3);
        if (style == 0)
        {
            while (static_cast<int>(tiles.size()) < concealed)
                tiles.push_back(AnyTile(-1));
        }
        else
        {
            // A complete hand of 14 - 3 * exposed tiles; one suit only in style 2.
            const int suit = style == 2 ? Below(3) : -1;
            const int sets = (14 - 3 * exposed - 2) / 3;
            for (int i = 0; i < sets; ++i)
                AddSet(tiles, suit);
            AddPair(tiles, suit);
            if (!drawn)
            {
                const size_t at = Below(static_cast<int>(tiles.size()));
                hand.open = tiles[at];
                tiles.erase(tiles.begin() + at);
            }
            // Half of them get one or two tiles changed, which makes near misses and other waits.
            for (int changes = Below(2) == 0 ? 0 : 1 + Below(2); changes > 0; --changes)
            {
                const size_t at = Below(static_cast<int>(tiles.size()));
                const int kind = CBruteForceHands::KindOf(tiles[at]);
                ++left_[kind];
                tiles[at] = AnyTile(suit);
            }
            Shuffle(tiles);
        }
        if (!drawn && hand.open == 0)
            hand.open = AnyTile(-1);
        // An exposed pung whose fourth tile is in the hand: the added kong.
        for (tagGeneratedMeld& meld : hand.melds)
        {
            if (meld.kind != 8 || Below(2) != 0)
                continue;
            const uint8_t tile = tiles[Below(static_cast<int>(tiles.size()))];
            const int kind = CBruteForceHands::KindOf(tile);
            if (kind >= 0 && left_[kind] >= 3)
            {
                left_[kind] -= 3;
                meld.key = tile;
                meld.tiles[0] = meld.tiles[1] = meld.tiles[2] = tile;
            }
        }
        // Flowers not yet set aside sit among the tiles, before the drawn one.
        for (int f = Below(4); f > 0 && tiles.size() < 14; --f)
        {
            const uint8_t flower = static_cast<uint8_t>(0x51 + Below(8));
            const size_t at = tiles.empty() ? 0 : Below(static_cast<int>(tiles.size()));
            tiles.insert(tiles.begin() + at, flower);
        }
        if (drawn)
        {
            for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
            {
                if (CBruteForceHands::KindOf(*it) >= 0)
                {
                    hand.drawn = *it;
                    break;
                }
            }
        }
        hand.concealed = tiles;
        return hand;
    }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

    void Shuffle(std::vector<uint8_t>& tiles)
    {
        for (size_t i = tiles.size(); i > 1; --i)
            std::swap(tiles[i - 1], tiles[Below(static_cast<int>(i))]);
    }

    int KindIn(int suit)
    {
        return suit < 0 ? Below(34) : suit * 9 + Below(9);
    }

    uint8_t AnyTile(int suit)
    {
        for (;;)
        {
            const int kind = KindIn(suit);
            if (left_[kind] > 0)
            {
                --left_[kind];
                return CBruteForceHands::CodeOf(kind);
            }
        }
    }

    bool TakePung(int kind, std::vector<uint8_t>& tiles)
    {
        if (left_[kind] < 3)
            return false;
        left_[kind] -= 3;
        tiles.insert(tiles.end(), 3, CBruteForceHands::CodeOf(kind));
        return true;
    }

    bool TakeChow(int suit, int start, std::vector<uint8_t>& tiles)
    {
        const int kind = suit * 9 + start;
        if (left_[kind] == 0 || left_[kind + 1] == 0 || left_[kind + 2] == 0)
            return false;
        for (int i = 0; i < 3; ++i)
        {
            --left_[kind + i];
            tiles.push_back(CBruteForceHands::CodeOf(kind + i));
        }
        return true;
    }

    void AddSet(std::vector<uint8_t>& tiles, int suit)
    {
        for (int attempt = 0; attempt < 30; ++attempt)
        {
            if (Below(3) == 0 ? TakePung(KindIn(suit), tiles)
                              : TakeChow(suit < 0 ? Below(3) : suit, Below(7), tiles))
                return;
        }
        for (int i = 0; i < 3; ++i)
            tiles.push_back(AnyTile(-1));
    }

    void AddPair(std::vector<uint8_t>& tiles, int suit)
    {
        for (int attempt = 0; attempt < 30; ++attempt)
        {
            const int kind = KindIn(suit);
            if (left_[kind] >= 2)
            {
                left_[kind] -= 2;
                tiles.insert(tiles.end(), 2, CBruteForceHands::CodeOf(kind));
                return;
            }
        }
        tiles.push_back(AnyTile(-1));
        tiles.push_back(AnyTile(-1));
    }

    tagGeneratedMeld ExposedMeld()
    {
        tagGeneratedMeld meld = {};
        std::vector<uint8_t> tiles;
        for (;;)
        {
            const int roll = Below(4);
            if (roll == 0 && TakeChow(Below(3), Below(7), tiles))
            {
                meld.kind = 4;
                break;
            }
            const int kind = Below(34);
            if (roll == 1 && left_[kind] == 4)
            {
                left_[kind] = 0;
                tiles.assign(4, CBruteForceHands::CodeOf(kind));
                meld.kind = 16;
                break;
            }
            if (roll >= 2 && TakePung(kind, tiles))
            {
                meld.kind = 8;
                break;
            }
        }
        meld.key = tiles[0];
        for (size_t i = 0; i < tiles.size(); ++i)
            meld.tiles[i] = tiles[i];
        return meld;
    }

    std::mt19937 random_;
    std::array<int, 34> left_{};
};
}

std::vector<tagGeneratedHand> GenerateHands(uint32_t seed, size_t count, bool drawnOnly)
{
    HandMaker maker(seed);
    std::vector<tagGeneratedHand> hands;
    hands.reserve(count);
    for (size_t i = 0; i < count; ++i)
        hands.push_back(maker.Make(drawnOnly));
    return hands;
}
