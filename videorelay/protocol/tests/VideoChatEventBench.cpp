// Cost of building one type-1 event, passed (320 x 240) and scaled (640 x 480).
#include <benchmark/benchmark.h>

#include <vector>

#include "VideoChatEvent.h"

namespace {

void BuildFrameEvent(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    // The cast comes first so that the whole product is computed in size_t: 230400 bytes for 320 x
    // 240 and 921600 for 640 x 480.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 0x5A);
    tagFrameHeader header{};
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // Declared outside the loop, so each iteration is handed the vector the previous one filled,
    // not a fresh one.
    std::vector<std::uint8_t> record;
    for (auto _ : state) {
        MakeVideoFrameEvent(1, pixels.data(), static_cast<std::uint32_t>(pixels.size()), header, record);
        // Makes the result count as used, so the optimiser cannot drop the work being timed.
        benchmark::DoNotOptimize(record.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BuildFrameEvent)->Args({320, 240})->Args({640, 480});

}  // namespace

BENCHMARK_MAIN();
