// GetActionFlags and GetHuCards over generated hands, beside the exhaustive search.
#include "CardHandSamples.h"
#include "CardRules.h"

#include <benchmark/benchmark.h>

namespace {

const int HAND_COUNT = 4096;

const std::vector<handsamples::HandCase>& Hands()
{
    static const std::vector<handsamples::HandCase> hands = handsamples::MakeCases(2026, HAND_COUNT);
    return hands;
}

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
    std::vector<CCardRules>& tables = Tables();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables[i].GetActionFlags(0));
        i = (i + 1) % tables.size();
    }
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

void BM_ExhaustiveSearch(benchmark::State& state)
{
    std::vector<handsearch::Query> queries;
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
