/*
 * Finds by enumeration whether a hand splits into melds of three plus one two-card group, and what
 * it scores. AllCuts lists the ways to cut a kind, PathOf puts the melds of a cut in the order of
 * an ordered search, and FirstSplit keeps the path that comes first. Search tries the groups in a
 * fixed order on top of that, while BestTotalOverAllSplits takes the maximum over all cuts. Both
 * take a group out of a shared rank array and put it back before the next one.
 */
#include "CardHandSearch.h"

#include <algorithm>

namespace handsearch {
namespace {

constexpr int TRIPLE = 0, TWO_SEVEN_TEN = 1, RUN = 2;

// One way to cut a kind into melds: how many of each meld.
struct Cut
{
    int twoSevenTen = 0;
    int triples[11] = {};
    int runs[11] = {};  // runs[r]: runs r, r+1, r+2
};

// Goes up the ranks. Cards that earlier runs do not cover must form triples or start runs here, so
// the triple count fixes the run count: four left give 0 triples and 4 runs, or 1 and 1.
void EnumerateFrom(int rank, int remaining[11], Cut& cut, std::vector<Cut>& out)
{
    if (rank > 10) {
        out.push_back(cut);
        return;
    }
    // Runs that started below this rank cover some of it already.
    const int covered = (rank >= 2 ? cut.runs[rank - 1] : 0) + (rank >= 3 ? cut.runs[rank - 2] : 0);
    const int left = remaining[rank] - covered;
    if (left < 0)
        return;
    for (int triples = 0; triples * 3 <= left; ++triples) {
        const int runs = left - triples * 3;
        // Goes on instead of returning because more triples may use up the cards: three tens fail
        // with no triple but fit as one.
        if (runs > 0 && rank > 8)
            continue;
        cut.triples[rank] = triples;
        cut.runs[rank] = runs;
        EnumerateFrom(rank + 1, remaining, cut, out);
        cut.triples[rank] = 0;
        cut.runs[rank] = 0;
    }
}

// An empty tally yields one cut without melds, not an empty list, so an empty kind counts as
// split. Three each of 2, 7 and 10 give two cuts: three triples, or three 2-7-10.
std::vector<Cut> AllCuts(const int tally[11])
{
    std::vector<Cut> cuts;
    const int most = std::min({tally[2], tally[7], tally[10]});
    for (int k = 0; k <= most; ++k) {
        int remaining[11];
        std::copy(tally, tally + 11, remaining);
        remaining[2] -= k;
        remaining[7] -= k;
        remaining[10] -= k;
        Cut cut;
        cut.twoSevenTen = k;
        EnumerateFrom(1, remaining, cut, cuts);
    }
    return cuts;
}

struct Step
{
    int type;
    int rank;
};

// The order in which the engine would take this cut's melds: always at the lowest rank left,
// a triple before 二七十 before a run.
std::vector<Step> PathOf(Cut cut, const int tally[11])
{
    int left[11];
    std::copy(tally, tally + 11, left);
    std::vector<Step> path;
    for (;;) {
        int r = 1;
        while (r <= 10 && left[r] == 0)
            ++r;
        if (r > 10)
            break;
        if (cut.triples[r] > 0) {
            --cut.triples[r];
            left[r] -= 3;
            path.push_back({TRIPLE, r});
        } else if (r == 2 && cut.twoSevenTen > 0) {
            --cut.twoSevenTen;
            --left[2];
            --left[7];
            --left[10];
            path.push_back({TWO_SEVEN_TEN, r});
        } else {
            // With no triple or 2-7-10 to take, the lowest card left must start a run. That relies
            // on the cut having been made from this same tally.
            --cut.runs[r];
            --left[r];
            --left[r + 1];
            --left[r + 2];
            path.push_back({RUN, r});
        }
    }
    return path;
}

// Comparing types is enough: paths of one tally that agree so far have taken the same cards, so
// their next ranks agree too.
bool Before(const std::vector<Step>& a, const std::vector<Step>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].type != b[i].type)
            return a[i].type < b[i].type;
    return a.size() < b.size();
}

uint8_t Code(int kind, int rank) { return static_cast<uint8_t>(kind << 4 | rank); }

bool IsCard(uint8_t card)
{
    const int kind = card >> 4, rank = card & 15;
    return (kind == 1 || kind == 2) && rank >= 1 && rank <= 10;
}

struct Context
{
    const Query& query;
    int TripleXi(int kind, int rank) const
    {
        if (query.chairIsCurrent && query.tableCard == Code(kind, rank))
            return 4;
        // query.hand leaves out the table card: three of one's own give 3, two plus another
        // chair's card give 1.
        return query.hand[kind - 1][rank] >= 3 ? 3 : 1;
    }
};

// The melds the engine lists for this kind, deepest (highest) first, or false when none fits.
bool FirstSplit(const Context& context, int kind, const int tally[11], std::vector<Meld>& melds)
{
    const std::vector<Cut> cuts = AllCuts(tally);
    if (cuts.empty())
        return false;
    // For four each of 2, 7 and 10 the earliest path is triple 2, 2-7-10, triple 7, triple 10; the
    // loop at the end lists it in reverse.
    std::vector<Step> best = PathOf(cuts[0], tally);
    for (size_t i = 1; i < cuts.size(); ++i) {
        std::vector<Step> path = PathOf(cuts[i], tally);
        if (Before(path, best))
            best = path;
    }
    for (auto it = best.rbegin(); it != best.rend(); ++it) {
        const int r = it->rank;
        if (it->type == TRIPLE)
            melds.push_back({8, context.TripleXi(kind, r), {Code(kind, r), Code(kind, r), Code(kind, r)}});
        else if (it->type == TWO_SEVEN_TEN)
            melds.push_back({4, 1, {Code(kind, 2), Code(kind, 7), Code(kind, 10)}});
        else
            melds.push_back({4, 0, {Code(kind, r), Code(kind, r + 1), Code(kind, r + 2)}});
    }
    return true;
}

int BestXiOfAnyCut(const Context& context, int kind, const int tally[11], bool& any)
{
    int best = -1;
    for (const Cut& cut : AllCuts(tally)) {
        int xi = cut.twoSevenTen;
        for (int r = 1; r <= 10; ++r)
            xi += cut.triples[r] * context.TripleXi(kind, r);
        best = std::max(best, xi);
    }
    any = best >= 0;
    return best;
}

struct Group
{
    int a, b, xi, kind;
};

// The order matters: Search takes the first group that reaches 7 and, on equal scores, names the
// earlier one.
std::vector<Group> GroupsOf(const int p[11])
{
    std::vector<Group> groups;
    for (int r = 1; r <= 10; ++r) {
        if (p[r] >= 2)
            groups.push_back({r, r, 1, 8});
        if (r + 1 <= 10 && p[r] && p[r + 1])
            groups.push_back({r, r + 1, 0, 4});
        if (r + 2 <= 10 && p[r] && p[r + 2])
            groups.push_back({r, r + 2, 0, 4});
    }
    const int pairs[3][2] = {{2, 7}, {2, 10}, {7, 10}};
    for (const auto& pair : pairs)
        if (p[pair[0]] && p[pair[1]])
            groups.push_back({pair[0], pair[1], 1, 8});
    return groups;
}

// Whether the rest of kind p splits into melds once group g is out.
bool SplitsWithout(const Context& context, int kind, int p[11], const Group& g, std::vector<Meld>& rest)
{
    --p[g.a];
    --p[g.b];
    const bool fits = FirstSplit(context, kind, p, rest);
    ++p[g.a];
    ++p[g.b];
    return fits;
}

int Sum(const std::vector<Meld>& melds)
{
    int sum = 0;
    for (const Meld& meld : melds)
        sum += meld.xi;
    return sum;
}

// The whole hand with the table card, and the kind that must hold the two-card group.
bool WholeHand(const Query& query, int whole[2][11], int& pairKind)
{
    for (int k = 0; k < 2; ++k)
        std::copy(query.hand[k], query.hand[k] + 11, whole[k]);
    if (IsCard(query.tableCard))
        ++whole[(query.tableCard >> 4) - 1][query.tableCard & 15];
    pairKind = 0;
    for (int kind = 1; kind <= 2; ++kind) {
        int total = 0;
        for (int r = 1; r <= 10; ++r)
            total += whole[kind - 1][r];
        // Melds take threes and the group two, so the totals of the kinds must leave 0 and 2 on
        // division by three. 9 and 11 cards pass; 13 and 7 fail, as do 8 and 8 (two groups) and 9
        // and 9 (none).
        if (total % 3 == 1)
            return false;
        if (total % 3 == 2) {
            if (pairKind)
                return false;
            pairKind = kind;
        }
    }
    return pairKind != 0;
}

// The table card is not counted, and a card held four times counts as doubled once.
bool IsSpecialDeal(const Query& query)
{
    int total = 0, doubled = 0;
    for (int k = 0; k < 2; ++k)
        for (int r = 1; r <= 10; ++r) {
            total += query.hand[k][r];
            doubled += query.hand[k][r] >= 2;
        }
    return total == query.untouchedDealSize && (doubled == 0 || doubled == 1 || doubled >= 9);
}

}  // namespace

Answer Search(const Query& query)
{
    Answer answer;
    const Context context{query};
    int whole[2][11];
    int pairKind = 0;
    const bool hasPairKind = WholeHand(query, whole, pairKind);

    answer.specialDeal = IsSpecialDeal(query);
    if (answer.specialDeal) {
        answer.namesCards = true;
    } else if (hasPairKind) {
        int* p = whole[pairKind - 1];
        for (const Group& g : GroupsOf(p)) {
            std::vector<Meld> rest;
            const bool fits = SplitsWithout(context, pairKind, p, g, rest);
            if (!fits)
                continue;
            const int score = Sum(rest) + g.xi;
            // Strictly greater keeps the earliest of equal groups; bestScore starts at -1, so a
            // score of 0 is accepted. Exposed melds and the other kind play no part here.
            if (score > answer.bestScore) {
                answer.bestScore = score;
                answer.huCards[0] = Code(pairKind, g.a);
                answer.huCards[1] = Code(pairKind, g.b);
            }
        }
        answer.namesCards = answer.bestScore >= 0;
    }

    // Only the winning test ends here; cards already named stay in the answer.
    if (!hasPairKind || query.playedForbidden || query.tableState == 1)
        return answer;
    const int otherKind = 3 - pairKind;
    std::vector<Meld> otherMelds;
    if (!FirstSplit(context, otherKind, whole[otherKind - 1], otherMelds))
        return answer;
    int* p = whole[pairKind - 1];
    for (const Group& g : GroupsOf(p)) {
        std::vector<Meld> rest;
        const bool fits = SplitsWithout(context, pairKind, p, g, rest);
        if (!fits)
            continue;
        // With 1 2 3 5 5 8 8 of one kind, another chair's 5 on the table and six exposed melds of
        // 1, group 8 8 leaves a run (0) and a triple (1): 6 + 0 + 1 + 1 = 8, a win.
        const int total = query.exposedXi + Sum(otherMelds) + Sum(rest) + g.xi;
        if (total < 7)
            continue;
        answer.wins = true;
        answer.totalXi = total;
        answer.arrangement = otherMelds;
        answer.arrangement.insert(answer.arrangement.end(), rest.begin(), rest.end());
        answer.arrangement.push_back({g.kind, g.xi, {Code(pairKind, g.a), Code(pairKind, g.b), 0}});
        break;
    }
    return answer;
}

// Returns -1 when no split exists. playedForbidden and tableState are not looked at, so the caller
// has to exclude those cases itself.
int BestTotalOverAllSplits(const Query& query)
{
    const Context context{query};
    int whole[2][11];
    int pairKind = 0;
    if (!WholeHand(query, whole, pairKind))
        return -1;
    bool any = false;
    const int otherXi = BestXiOfAnyCut(context, 3 - pairKind, whole[2 - pairKind], any);
    if (!any)
        return -1;
    int best = -1;
    int* p = whole[pairKind - 1];
    for (const Group& g : GroupsOf(p)) {
        --p[g.a];
        --p[g.b];
        const int restXi = BestXiOfAnyCut(context, pairKind, p, any);
        ++p[g.a];
        ++p[g.b];
        if (any)
            best = std::max(best, query.exposedXi + otherXi + restXi + g.xi);
    }
    return best;
}

}  // namespace handsearch
