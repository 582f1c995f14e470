/*
 * Fills two lookup tables in the constructor and answers each question about a hand from them. One
 * suit's tile counts, read as the digits of a base-6 number, index a byte that says whether those
 * counts split into melds alone or into melds and one pair. Wins lets each suit in turn hold the
 * pair and looks up all four suits; the two Listen methods take tiles out of a copy of the counts
 * and pass the rest to OneTileFromWin. The tables do not change after construction.
 */
#include "BruteForceHands.h"

namespace {
// An index gets at most one of these bits, since melds alone total 3k tiles and melds with a pair
// 3k + 2.
constexpr uint8_t kMeldsOnly = 1;
constexpr uint8_t kMeldsAndPair = 2;
// One above the four copies of a tile, so that a fifth copy tried as the completing tile still has
// its own entry.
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

    // Built from the highest value down, so digit d weighs 6^d: two tiles of digit 0 and one of
    // digit 2 give 2 + 36 = 38. OneTileFromWin depends on this weighting.
    int Index() const
    {
        int index = 0;
        for (int d = digits - 1; d >= 0; --d)
            index = index * 6 + held[d];
        return index;
    }

    // With no melds taken yet this marks index 0 as melds only, which is what lets a suit absent
    // from the hand pass.
    void MarkWithPairs()
    {
        table[Index()] |= kMeldsOnly;
        for (int v = 0; v < digits; ++v) {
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
        // Marked before the depth check, so suits of zero to four melds are all entered, not just
        // full ones.
        MarkWithPairs();
        if (meldsLeft == 0)
            return;
        const int meldKinds = digits + (chows ? 7 : 0);
        // Starting at firstMeld itself lets a meld repeat, as two equal chows do. A second pung of
        // one tile would need six copies and is skipped below.
        for (int m = firstMeld; m < meldKinds; ++m) {
            if (m < digits) {
                if (held[m] + 3 > kMaxDigit)
                    continue;
                held[m] += 3;
                Walk(m, meldsLeft - 1);
                held[m] -= 3;
            } else {
                // The start runs from 0 to 6, so s + 2 stays within the nine values.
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
}  // namespace

// The number table has 6^9 = 10,077,696 entries and the honour table 6^7 = 279,936, so one object
// is best built once and shared.
CBruteForceHands::CBruteForceHands()
{
    m_numberSuit.assign(Power6(9), 0);
    Enumerator numbers{9, true, m_numberSuit};
    numbers.Walk(0, kMaxMelds);
    m_honours.assign(Power6(7), 0);
    Enumerator honours{7, false, m_honours};
    honours.Walk(0, kMaxMelds);
}

// The high four bits are the suit and the low four the value: 0x29 gives (2 - 1) * 9 + 9 - 1 = 17.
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

// The inverse of KindOf for 0 to 33, with no range check: 17 gives suit 2 and value 9, so 0x29.
uint8_t CBruteForceHands::CodeOf(int kind)
{
    if (kind < 27)
        return static_cast<uint8_t>(((kind / 9 + 1) << 4) | (kind % 9 + 1));
    return static_cast<uint8_t>(0x40 | (kind - 27 + 1));
}

CBruteForceHands::Kinds CBruteForceHands::KindsOf(const std::vector<uint8_t>& codes)
{
    Kinds kinds{};
    for (uint8_t code : codes) {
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
    for (int d = digits - 1; d >= 0; --d) {
        // A count above 5 would carry into the next digit and read another hand's entry.
        if (kinds[first + d] > kMaxDigit)
            return false;
        index = index * 6 + kinds[first + d];
    }
    return (table[index] & flag) != 0;
}

bool CBruteForceHands::Wins(const Kinds& kinds) const
{
    static const int firsts[4] = {0, 9, 18, 27};
    for (int pairSuit = 0; pairSuit < 4; ++pairSuit) {
        bool all = true;
        for (int suit = 0; suit < 4 && all; ++suit) {
            const uint8_t flag = suit == pairSuit ? kMeldsAndPair : kMeldsOnly;
            const bool honours = suit == 3;
            all = Lookup(kinds, firsts[suit], honours ? 7 : 9, honours ? m_honours : m_numberSuit, flag);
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
    for (int suit = 0; suit < 4; ++suit) {
        const int digits = suit == 3 ? 7 : 9;
        index[suit] = 0;
        for (int d = digits - 1; d >= 0; --d) {
            if (kinds[firsts[suit] + d] > kMaxDigit)
                return false;
            index[suit] = index[suit] * 6 + kinds[firsts[suit] + d];
        }
        flags[suit] = (suit == 3 ? m_honours : m_numberSuit)[index[suit]];
    }
    int power = 1;
    for (int w = 0; w < 34; ++w) {
        const int suit = w < 27 ? w / 9 : 3;
        const int digit = w - firsts[suit];
        // The weight of this digit in the index, starting again at 1 with each suit. Adding a tile
        // of kind 11 (digit 2 of the second suit) moves that suit's index by 36.
        power = digit == 0 ? 1 : power * 6;
        // A sixth copy has no digit, and index plus power could run past the table.
        if (kinds[w] + 1 > kMaxDigit)
            continue;
        uint8_t with[4] = {flags[0], flags[1], flags[2], flags[3]};
        with[suit] = (suit == 3 ? m_honours : m_numberSuit)[index[suit] + power];
        for (int pairSuit = 0; pairSuit < 4; ++pairSuit) {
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
    // A wrong tile count leaves out as the caller passed it; from here on it is cleared even when
    // nothing is found.
    if (Total(kinds) % 3 != 2)
        return false;
    out.clear();
    Kinds work = kinds;
    for (int d = 0; d < 34; ++d) {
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
    for (uint8_t code : candidates) {
        Kinds work = kinds;
        const int kind = KindOf(code);
        // All copies go: four for a concealed kong, three when the fourth is the open tile, one
        // when it joins an exposed pung.
        if (kind >= 0)
            work[kind] = 0;
        // Stops at once and leaves the kongs already found in out.
        if (Total(work) % 3 != 1)
            return false;
        if (OneTileFromWin(work))
            out.push_back(code);
    }
    return !out.empty();
}
