// Speed of the hand analysis over a fixed set of generated hands, beside the exhaustive reference.
#include "BruteForceHands.h"
#include "HandGenerator.h"
#include "TileRules.h"

#include <benchmark/benchmark.h>

namespace {
constexpr size_t kHands = 4096;

// The vectors run in parallel: index i is the same generated hand in all three, so the engine and
// the reference are timed on identical input.
struct Fixture
{
    std::vector<tagGeneratedHand> hands = GenerateHands(0xBE7C4001, kHands, true);
    std::vector<CTileRules> engines;
    std::vector<CBruteForceHands::Kinds> kinds;
    CBruteForceHands reference;

    Fixture()
    {
        for (const tagGeneratedHand& hand : hands) {
            CTileRules rules;
            rules.ownChair = 0;
            // Phase 2, chair 0 to move and pending state 4 together describe a chair that has just
            // drawn.
            rules.phase = 2;
            rules.currentSeat = 0;
            rules.pendingState = 4;
            rules.drawnTile[0] = CTileCode(hand.drawn);
            for (uint8_t code : hand.concealed)
                rules.hands[0].Add(CTileCode(code));
            // Tiles go straight into the list, which leaves the count table alone, so the table is
            // built once the list is complete.
            CTileRules::BuildCounts(rules.counts[0], rules.hands[0]);
            engines.push_back(rules);
            kinds.push_back(CBruteForceHands::KindsOf(hand.concealed));
        }
    }
};

const Fixture& Hands()
{
    // The local static is built on the first call. Every benchmark calls this before its loop, so
    // generating the hands is not timed.
    static const Fixture fixture;
    return fixture;
}

// One iteration is one hand.
void BM_CanHu(benchmark::State& state)
{
    const Fixture& f = Hands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.engines[i].CanHu(0));
        // Wraps from 4095 to 0, so any iteration count stays inside the vectors.
        i = (i + 1) % kHands;
    }
}

void BM_BruteForceWins(benchmark::State& state)
{
    const Fixture& f = Hands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.reference.Wins(f.kinds[i]));
        i = (i + 1) % kHands;
    }
}

void BM_FindListenDiscards(benchmark::State& state)
{
    const Fixture& f = Hands();
    size_t i = 0;
    CTileList out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.engines[i].FindListenDiscards(0, out));
        // The filled list is kept alive as well as the return value; otherwise the compiler might
        // drop the work of writing it.
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kHands;
    }
}

void BM_BruteForceListenDiscards(benchmark::State& state)
{
    const Fixture& f = Hands();
    size_t i = 0;
    std::vector<uint8_t> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.reference.ListenDiscards(f.kinds[i], out));
        benchmark::DoNotOptimize(out.data());
        i = (i + 1) % kHands;
    }
}
}  // namespace

BENCHMARK(BM_CanHu);
BENCHMARK(BM_BruteForceWins);
BENCHMARK(BM_FindListenDiscards);
BENCHMARK(BM_BruteForceListenDiscards);
BENCHMARK_MAIN();
