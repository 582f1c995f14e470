#pragma once
// An exhaustive search for the word-card winning test, written apart from the engine so the two
// can be checked against each other. It knows nothing of CCardRules: it enumerates every way to
// cut a kind into melds of three and picks the one the engine's ordered search must find first.
#include <cstdint>
#include <vector>

namespace handsearch {

struct Query
{
    int hand[2][11] = {};   // [kind - 1][rank], index 0 unused; the hand without the table card
    uint8_t tableCard = 0;  // 0 or anything invalid: none
    bool chairIsCurrent = false;
    int exposedXi = 0;
    bool playedForbidden = false;
    int tableState = 0;          // 0 none, 1 played, 2 drawn
    int untouchedDealSize = 19;  // 20 for the banker
};

struct Meld
{
    int kind;  // 4 or 8, as the engine lays it out
    int xi;
    uint8_t cards[3];  // 0 for an unused slot
};

struct Answer
{
    bool wins = false;
    int totalXi = 0;  // exposed plus arrangement, when it wins
    std::vector<Meld> arrangement;
    bool namesCards = false;  // the 胡 declaration's result
    uint8_t huCards[2] = {};
    int bestScore = -1;
    bool specialDeal = false;
};

Answer Search(const Query& query);

// Every split and every group, not only the first split per group: the best total reachable.
int BestTotalOverAllSplits(const Query& query);

}  // namespace handsearch
