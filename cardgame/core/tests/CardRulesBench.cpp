// GetActionFlags and GetHuCards over generated hands, beside the exhaustive search.
#include "CardHandSamples.h"
#include "CardRules.h"

#include <benchmark/benchmark.h>

namespace {

// Tables loads this many entries from Hands by index, so both have to use the same size.
const int HAND_COUNT = 4096;

// Built on the first call and reused, so the rules benchmarks and the exhaustive search work on
// the same hands in the same order.
const std::vector<handsamples::HandCase>& Hands()
{
    static const std::vector<handsamples::HandCase> hands = handsamples::MakeCases(2026, HAND_COUNT);
    return hands;
}

// Three benchmarks share these rules objects, and the reference is not const because the measured
// calls run directly on them. Anything a call leaves in a table is still there on the next pass.
std::vector<CCardRules>& Tables()
{
    static std::vector<CCardRules> tables = [] {
        std::vector<CCardRules> loaded(HAND_COUNT);
        for (int i = 0; i < HAND_COUNT; ++i)
            handsamples::Load(Hands()[i], loaded[i]);
        return loaded;
    }();
    return tables;
}

void BM_GetActionFlags(benchmark::State& state)
{
    // Fetched ahead of the timed loop, so generating and loading the hands is not measured.
    std::vector<CCardRules>& tables = Tables();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables[i].GetActionFlags(0));
        i = (i + 1) % tables.size();
    }
    // One iteration handles one hand, which makes the reported rate hands per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetActionFlags);

void BM_GetHuCards(benchmark::State& state)
{
    std::vector<CCardRules>& tables = Tables();
    size_t i = 0;
    CCardList out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables[i].GetHuCards(0, out));
        // The list is an output as well, so its contents are kept alive along with the return
        // value.
        benchmark::DoNotOptimize(out);
        i = (i + 1) % tables.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetHuCards);

void BM_CanHu(benchmark::State& state)
{
    std::vector<CCardRules>& tables = Tables();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables[i].CanHu(0));
        i = (i + 1) % tables.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanHu);

// Hands of one kind with many two-card groups to try: the slow end of GetHuCards.
void BM_GetHuCardsDenseHands(benchmark::State& state)
{
    // Ten pairs; four each of 2, 7 and 10 with seven single cards; and five triples with two
    // pairs. They hold 20, 19 and 19 cards.
    const std::vector<std::vector<uint8_t>> hands = {
        {0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15,
         0x16, 0x16, 0x17, 0x17, 0x18, 0x18, 0x19, 0x19, 0x1A, 0x1A},
        {0x12, 0x12, 0x12, 0x12, 0x17, 0x17, 0x17, 0x17, 0x1A, 0x1A, 0x1A, 0x1A, 0x13, 0x14, 0x15, 0x16, 0x18, 0x19,
         0x11},
        {0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x14, 0x14, 0x14, 0x15, 0x15, 0x15, 0x16, 0x16, 0x17,
         0x17},
    };
    std::vector<CCardRules> tables(hands.size());
    for (size_t i = 0; i < hands.size(); ++i) {
        handsamples::HandCase c;
        c.hand = hands[i];
        c.tableCard = 0x18;
        c.tableState = 2;
        handsamples::Load(c, tables[i]);
    }
    size_t i = 0;
    CCardList out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables[i].GetHuCards(0, out));
        benchmark::DoNotOptimize(out);
        i = (i + 1) % tables.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetHuCardsDenseHands);

void BM_ExhaustiveSearch(benchmark::State& state)
{
    std::vector<handsearch::Query> queries;
    // Converting every hand up front leaves only the search itself inside the timed loop.
    for (const handsamples::HandCase& c : Hands())
        queries.push_back(handsamples::ToQuery(c));
    size_t i = 0;
    for (auto _ : state) {
        handsearch::Answer answer = handsearch::Search(queries[i]);
        benchmark::DoNotOptimize(answer);
        i = (i + 1) % queries.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExhaustiveSearch);

}  // namespace

BENCHMARK_MAIN();
