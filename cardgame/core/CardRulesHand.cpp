// Winning-hand analysis: the deal check, the meld split, the 胡 test and the winning layout.
#include "CardRules.h"

#include <cstring>

namespace {

// The kind's part starts at its total, so entry 0 is the number of cards and entries 1 to 10 are
// the ranks. The pointer leads into the caller's tally, so whatever the helpers below take out or
// put back happens there.
uint8_t* KindPart(CardTally& tally, uint8_t kind) { return &tally.entries[CardTally::TotalIndexOf(kind)]; }

int SumXi(const CCardRules::MeldList& list)
{
    int sum = 0;
    for (const tagCardMeld& meld : list)
        sum += meld.xi;
    return sum;
}

tagCardMeld MakeMeld(uint16_t kind, uint8_t xi, CCardCode a, CCardCode b, CCardCode c)
{
    tagCardMeld meld;
    meld.kind = kind;
    meld.xi = xi;
    meld.cards[0] = a;
    meld.cards[1] = b;
    meld.cards[2] = c;
    return meld;
}

// One two-card group that a winning hand may keep beside its melds of three.
struct PairCandidate
{
    uint8_t first;
    uint8_t second;
    uint8_t xi;
    uint16_t kind;  // as the 胡 test lays it out
};

// The groups in the order the winning tests try them.
int ListCandidates(const uint8_t* p, PairCandidate* out)
{
    // Groups may overlap: ranks 3, 3 and 4 give both 3-3 and 3-4. Their order matters, because
    // CanHu stops at the first group that reaches the score and GetHuCards keeps the earlier of
    // two equal ones.
    int n = 0;
    for (uint8_t r = 1; r <= 10; ++r) {
        if (p[r] >= 2)
            out[n++] = {r, r, 1, tagCardMeld::KIND_BUMP};
        // The rank limits here and below keep r + 1 and r + 2 at 10 or less, inside this kind's
        // part.
        if (r <= 9 && p[r] > 0 && p[r + 1] > 0)
            out[n++] = {r, static_cast<uint8_t>(r + 1), 0, tagCardMeld::KIND_EAT};
        if (r <= 8 && p[r] > 0 && p[r + 2] > 0)
            out[n++] = {r, static_cast<uint8_t>(r + 2), 0, tagCardMeld::KIND_EAT};
    }
    // Two of 二, 七 and 十 count 1 like a pair, while two cards of a run count 0.
    if (p[2] > 0 && p[7] > 0)
        out[n++] = {2, 7, 1, tagCardMeld::KIND_BUMP};
    if (p[2] > 0 && p[10] > 0)
        out[n++] = {2, 10, 1, tagCardMeld::KIND_BUMP};
    if (p[7] > 0 && p[10] > 0)
        out[n++] = {7, 10, 1, tagCardMeld::KIND_BUMP};
    return n;
}

// A rank gives at most three groups and 二七十 three more, 33 in all. ListCandidates writes without a
// bound of its own, so a new sort of group must raise this too.
constexpr int MAX_CANDIDATES = 10 * 3 + 3;

// Takes a group out of a kind's part; the caller has checked that both cards are there.
void TakeGroup(uint8_t* p, uint8_t first, uint8_t second)
{
    --p[first];
    --p[second];
    // FindPairKind picked a kind whose total leaves 2 when divided by three, so a total of 11
    // becomes 9 here and can split into melds of three.
    p[0] = static_cast<uint8_t>(p[0] >= 2 ? p[0] - 2 : 0);
}

void PutGroupBack(uint8_t* p, uint8_t first, uint8_t second)
{
    ++p[first];
    ++p[second];
    p[0] = static_cast<uint8_t>(p[0] + 2);
}

// Whether the rest of a kind splits into melds once the pair group g is out; list gets the melds.
bool SplitWithoutGroup(const CCardRules& rules, uint8_t chair, uint8_t kind, uint8_t* p, const PairCandidate& g,
                       CCardRules::MeldList& list)
{
    list.clear();
    TakeGroup(p, g.first, g.second);
    const bool split = rules.SplitMelds(chair, kind, p, list);
    // The group goes back whether or not the split worked, so the caller can try its next
    // candidate on the same tally.
    PutGroupBack(p, g.first, g.second);
    return split;
}

}  // namespace

uint32_t CCardRules::CheckDeal(uint8_t chair) const
{
    if (!IsChair(chair))
        return 0;
    const CardTally& t = counts[chair];
    // A special deal needs the full hand, 20 cards for the banker and 19 for the others. Neither
    // the table card nor the melds on the table are counted.
    const int held =
        t[CardTally::TotalIndexOf(CCardCode::KIND_SMALL)] + t[CardTally::TotalIndexOf(CCardCode::KIND_BIG)];
    if (held != (chair == banker ? 20 : 19))
        return 0;
    // Counts different cards held at least twice, not pairs: three or four copies still add one.
    // Three copies of one card and sixteen single cards make 19 cards with doubled at 1, which is
    // a special deal.
    int doubled = 0;
    for (uint8_t kind = CCardCode::KIND_SMALL; kind <= CCardCode::KIND_BIG; ++kind)
        for (uint8_t rank = 1; rank <= 10; ++rank)
            if (t[CardTally::IndexOf(CCardCode::Make(kind, rank))] >= 2)
                ++doubled;
    if (doubled == 0)
        return DEAL_NO_PAIR;
    if (doubled == 1 || doubled >= 9)
        return DEAL_ONE_OR_NINE_PAIRS;
    return 0;
}

uint8_t CCardRules::TripleXi(uint8_t chair, CCardCode card) const
{
    if (chair == currentChair && tableCard == card)
        return 4;  // includes the card the chair has just drawn
    // The chair's tally leaves out the table card. With three held the triple was complete in the
    // hand and scores 3; with two held the table card made the third, and it scores 1.
    return HeldOf(counts[chair], card) >= 3 ? 3 : 1;
}

bool CCardRules::SplitMelds(uint8_t chair, uint8_t kind, uint8_t* kindTally, MeldList& list) const
{
    // TripleXi indexes the tallies with the chair, so it is checked once here before the recursion
    // starts.
    if (!IsChair(chair))
        return false;
    return SplitFrom(chair, kind, kindTally, list);
}

// Always at the lowest rank left: a triple first, then 二七十, then a run. The first split
// found is the one kept. Every take checks the total too, so a tally whose total disagrees
// with its ranks fails instead of wrapping below zero.
bool CCardRules::SplitFrom(uint8_t chair, uint8_t kind, uint8_t* t, MeldList& list) const
{
    if (t[0] == 0)
        return true;
    uint8_t r = 1;
    while (r <= 10 && t[r] == 0)
        ++r;
    // The lowest rank left has to go into a meld now, since every later meld starts at the same
    // rank or a higher one.
    if (r > 10 || t[0] < 3)
        return false;
    const CCardCode card = CCardCode::Make(kind, r);
    // Each try puts its cards back before looking at the result, so the tally leaves this method
    // as it came in. A meld is added only after the rest has split, so a failed try leaves nothing
    // in the list, and the meld of the lowest rank comes last.
    if (t[r] >= 3) {
        t[r] -= 3;
        t[0] -= 3;
        const bool ok = SplitFrom(chair, kind, t, list);
        t[r] += 3;
        t[0] += 3;
        if (ok) {
            list.push_back(MakeMeld(tagCardMeld::KIND_BUMP, TripleXi(chair, card), card, card, card));
            return true;
        }
    }
    // Needed where the triple leads nowhere. With 2 2 2 3 4 7 7 10 10, taking 2-2-2 leaves a 3
    // without a 5, so that try fails. Taking 2-7-10 twice leaves 2-3-4, and the hand splits with a
    // xi of 2.
    if (r == 2 && t[7] > 0 && t[10] > 0) {
        --t[2];
        --t[7];
        --t[10];
        t[0] -= 3;
        const bool ok = SplitFrom(chair, kind, t, list);
        ++t[2];
        ++t[7];
        ++t[10];
        t[0] += 3;
        if (ok) {
            list.push_back(
                MakeMeld(tagCardMeld::KIND_EAT, 1, card, CCardCode::Make(kind, 7), CCardCode::Make(kind, 10)));
            return true;
        }
    } else if (r >= 9) {
        return false;
    }
    // Rank 2 also arrives here when 二七十 is not there or did not work out, and then tries 2-3-4.
    if (r > 8 || t[r + 1] == 0 || t[r + 2] == 0)
        return false;
    --t[r];
    --t[r + 1];
    --t[r + 2];
    t[0] -= 3;
    const bool ok = SplitFrom(chair, kind, t, list);
    ++t[r];
    ++t[r + 1];
    ++t[r + 2];
    t[0] += 3;
    if (ok)
        list.push_back(MakeMeld(tagCardMeld::KIND_EAT, 0, card, card.Offset(1), card.Offset(2)));
    return ok;
}

bool CCardRules::ArrangeOtherKind(uint8_t chair, CardTally& whole, uint8_t& pairKind)
{
    if (!FindPairKind(chair, whole, pairKind))
        return false;
    // The two kinds are numbered 1 and 2, so 3 minus one gives the other. A kind without cards
    // splits at once into no melds, so a hand of a single kind passes.
    const uint8_t otherKind = static_cast<uint8_t>(3 - pairKind);
    arrangement.clear();
    return SplitMelds(chair, otherKind, KindPart(whole, otherKind), arrangement);
}

bool CCardRules::FindPairKind(uint8_t chair, CardTally& whole, uint8_t& pairKind) const
{
    // Works on a copy, so the callers may take cards out of it without touching the chair's real
    // tally.
    whole = counts[chair];
    AddToTally(whole, tableCard);
    pairKind = 0;
    for (uint8_t kind = CCardCode::KIND_SMALL; kind <= CCardCode::KIND_BIG; ++kind) {
        const uint8_t total = whole[CardTally::TotalIndexOf(kind)];
        if (total == 0)
            continue;
        // Melds use three cards and the hand keeps one group of two, so one kind must leave a
        // remainder of 2 and the other 0. Totals of 11 and 9 pass; 10 and 10 fail here, and 8 and
        // 11 fail below because both would need the pair.
        if (total % 3 == 1)
            return false;
        if (total % 3 == 2) {
            if (pairKind != 0)
                return false;
            pairKind = kind;
        }
    }
    return pairKind != 0;
}

int CCardRules::CanHu(uint8_t chair)
{
    // A card that was played from a hand cannot be won with, so only the other states go on.
    if (!IsChair(chair) || playedForbidden[chair] || state == STATE_PLAYED)
        return 0;
    CardTally whole;
    uint8_t pairKind;
    if (!ArrangeOtherKind(chair, whole, pairKind))
        return 0;
    uint8_t* p = KindPart(whole, pairKind);
    PairCandidate candidates[MAX_CANDIDATES];
    const int n = ListCandidates(p, candidates);
    // The exposed melds and the other kind score the same whichever pair is chosen, so they are
    // summed once. With 3 exposed and 2 here, the pair kind must bring at least 2 more.
    const int fixedXi = GetMeldXi(chair) + SumXi(arrangement);
    MeldList scratch;
    for (int i = 0; i < n; ++i) {
        const PairCandidate& g = candidates[i];
        const bool split = SplitWithoutGroup(*this, chair, pairKind, p, g, scratch);
        if (!split || fixedXi + SumXi(scratch) + g.xi < 7)
            continue;
        // On success the order is the other kind's melds, the pair kind's melds, then the pair. If
        // no candidate reaches 7, the arrangement still holds the other kind's melds, so read it
        // only after a result of 1.
        arrangement.insert(arrangement.end(), scratch.begin(), scratch.end());
        arrangement.push_back(MakeMeld(g.kind, g.xi, CCardCode::Make(pairKind, g.first),
                                       CCardCode::Make(pairKind, g.second), CCardCode()));
        return 1;
    }
    return 0;
}

bool CCardRules::GetHuCards(uint8_t chair, CCardList& out) const
{
    if (!IsChair(chair))
        return false;
    if (CheckDeal(chair) != 0) {
        out.Clear();  // a special deal names no cards
        return true;
    }
    CardTally whole;
    uint8_t pairKind;
    // This method finds the best pair for a hand; it tests neither the score of 7 nor whether the
    // other kind splits, which is CanHu's part. Without a pair kind, out keeps its old contents.
    if (!FindPairKind(chair, whole, pairKind))
        return false;
    out.Clear();
    uint8_t* p = KindPart(whole, pairKind);
    PairCandidate candidates[MAX_CANDIDATES];
    const int n = ListCandidates(p, candidates);
    // Starting below zero lets a split that scores 0 still name its pair.
    int best = -1;
    MeldList scratch;
    scratch.reserve(8);
    for (int i = 0; i < n; ++i) {
        const PairCandidate& g = candidates[i];
        const bool split = SplitWithoutGroup(*this, chair, pairKind, p, g, scratch);
        if (!split)
            continue;
        // The rest of the hand adds the same to each candidate, so comparing the pair kind alone
        // is enough.
        const int score = SumXi(scratch) + g.xi;
        if (score > best) {
            best = score;
            out.Clear();
            out.Add(CCardCode::Make(pairKind, g.first));
            out.Add(CCardCode::Make(pairKind, g.second));
        }
    }
    return !out.IsEmpty();
}

void CCardRules::ArrangeSpecialDeal(uint8_t chair, uint32_t deal)
{
    // Call only when CheckDeal gave a special deal. With DEAL_NO_PAIR no card is held twice, so
    // everything goes into the packs below.
    arrangement.clear();
    const CardTally& t = counts[chair];
    if (deal == DEAL_ONE_OR_NINE_PAIRS) {
        for (uint8_t kind = CCardCode::KIND_SMALL; kind <= CCardCode::KIND_BIG; ++kind) {
            for (uint8_t rank = 1; rank <= 10; ++rank) {
                const CCardCode card = CCardCode::Make(kind, rank);
                const uint8_t held = t[CardTally::IndexOf(card)];
                if (held != 3 && held != 4)
                    continue;
                tagCardMeld meld;
                meld.kind = tagCardMeld::KIND_BUMP;
                meld.takenCard = card;
                // Three of a card score 3; four of a card are shown together but score 0.
                meld.xi = held == 3 ? 3 : 0;
                for (uint8_t k = 0; k < held; ++k)
                    meld.cards[k] = card;
                arrangement.push_back(meld);
            }
        }
    }
    // The rest, four to a meld, the last one holding what is left.
    tagCardMeld pack;
    pack.kind = tagCardMeld::KIND_EAT;
    int filled = 0;
    for (uint8_t kind = CCardCode::KIND_SMALL; kind <= CCardCode::KIND_BIG; ++kind) {
        for (uint8_t rank = 1; rank <= 10; ++rank) {
            const CCardCode card = CCardCode::Make(kind, rank);
            const uint8_t held = t[CardTally::IndexOf(card)];
            if (held != 1 && held != 2)
                continue;
            for (uint8_t k = 0; k < held; ++k) {
                pack.cards[filled++] = card;
                if (filled == 4) {
                    arrangement.push_back(pack);
                    // A fresh meld keeps the cards of the full pack out of the next one. Nineteen
                    // single cards give four packs of four and one of three.
                    pack = tagCardMeld();
                    pack.kind = tagCardMeld::KIND_EAT;
                    filled = 0;
                }
            }
        }
    }
    if (filled > 0)
        arrangement.push_back(pack);
}

int CCardRules::ArrangeWinningHand(uint8_t chair, CCardCode first, CCardCode second)
{
    if (!IsChair(chair) || playedForbidden[chair])
        return 0;
    // The special deals come before the state and card checks, because they need no named cards.
    const uint32_t deal = CheckDeal(chair);
    if (deal != 0) {
        ArrangeSpecialDeal(chair, deal);
        return static_cast<int>(deal);
    }
    if (state == STATE_PLAYED || !IsValidCard(first) || !IsValidCard(second))
        return 0;
    CardTally whole;
    uint8_t pairKind;
    if (!ArrangeOtherKind(chair, whole, pairKind))
        return 0;
    if (first.Kind() != pairKind || second.Kind() != pairKind)
        return 0;
    // The named cards must be in the hand; taking a card that is not there would wrap the tally.
    uint8_t* p = KindPart(whole, pairKind);
    const uint8_t a = first.Rank();
    const uint8_t b = second.Rank();
    if (p[a] == 0)
        return 0;
    --p[a];
    // Tested after the first card is out, so naming the same card twice needs two copies: with one
    // copy, p[a] falls to 0 and the second test refuses.
    if (p[b] == 0)
        return 0;
    --p[b];
    p[0] = static_cast<uint8_t>(p[0] >= 2 ? p[0] - 2 : 0);
    if (!SplitMelds(chair, pairKind, p, arrangement))
        return 0;
    // The distance tells the groups apart: 2-7, 7-10 and 2-10 lie 5, 3 and 8 apart and score 1,
    // while two cards of a run lie 1 or 2 apart and score 0.
    const int apart = a > b ? a - b : b - a;
    if (apart == 0)
        arrangement.push_back(MakeMeld(tagCardMeld::KIND_BUMP, 1, first, second, CCardCode()));
    else
        arrangement.push_back(MakeMeld(tagCardMeld::KIND_EAT, apart > 2 ? 1 : 0, first, second, CCardCode()));
    // The layout stays in the arrangement even when the score falls short and the result is 0.
    return SumXi(arrangement) + GetMeldXi(chair) >= 7 ? 1 : 0;
}

int CCardRules::GetMeldXi(uint8_t chair) const { return IsChair(chair) ? SumXi(melds[chair]) : 0; }

bool CCardRules::ClearExposedMeldXi(uint8_t chair)
{
    if (!IsChair(chair))
        return false;
    // The scores are overwritten in the melds themselves, so later calls of GetMeldXi and CanHu
    // count the lower values too.
    for (tagCardMeld& meld : melds[chair])
        if (meld.kind != tagCardMeld::KIND_WAI && meld.kind != tagCardMeld::KIND_LIU)
            meld.xi = 0;
    return true;
}

bool CCardRules::ClearLowArrangementXi()
{
    for (tagCardMeld& meld : arrangement)
        if (meld.xi < 3)
            meld.xi = 0;
    return true;
}
