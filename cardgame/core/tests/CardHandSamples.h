#pragma once
// Generated hands for the winning-hand checks and the benchmark: a fixed seed gives the same
// hands on every build.
#include "CardHandSearch.h"

#include <cstdint>
#include <vector>

class CCardRules;

namespace handsamples {

struct HandCase
{
    std::vector<uint8_t> hand;       // the chair's own cards, table card excluded
    std::vector<uint8_t> exposedXi;  // one entry per exposed meld
    uint8_t tableCard = 0;
    uint16_t tableState = 0;
    bool chairIsCurrent = false;
    bool chairIsBanker = false;
    bool playedForbidden = false;
};

// Small deterministic generator (the standard distributions may differ between libraries).
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed * 2862933555777941757ULL + 3037000493ULL) {}
    uint32_t Next();
    uint32_t Below(uint32_t n) { return Next() % n; }

private:
    uint64_t m_state;
};

HandCase MakeCase(Random& random);
std::vector<HandCase> MakeCases(uint64_t seed, int n);

// Puts the case into the engine as chair 0.
void Load(const HandCase& c, CCardRules& rules);
handsearch::Query ToQuery(const HandCase& c);

}  // namespace handsamples
