// The Fill tool over a whole graphic, beside writing the same bytes with nothing to decide:
//   FloodFill/1024x1024     FloodFill from one pixel of a 1024 x 1024 graphic of one index,
//                           which every pixel takes (the next run gives the first index back);
//   MemsetFloor/1024x1024   memset of the same bytes, alternating the same way.
// The undo step's bookkeeping (a copy of the pixels at the press, their comparison at the
// release) is the stroke's and not measured here.

#include "document/PixelTools.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace tessaline::bench {

namespace {

constexpr std::uint16_t Side = 1024;

TGFX FlatGraphic() {
    TGFX graphic;
    graphic.Width = Side;
    graphic.Height = Side;
    graphic.RowFill = ComputeRowFill(Side);
    graphic.Pixels.assign(std::size_t{Side} * Side, 1);
    return graphic;
}

void FloodFillWhole(benchmark::State& state) {
    TGFX graphic = FlatGraphic();
    std::uint8_t entry = 2;
    for (auto _ : state) {
        const PixelEdit edit = FloodFill(graphic, Side / 2, Side / 2, entry);
        benchmark::DoNotOptimize(edit);
        benchmark::DoNotOptimize(graphic.Pixels.data());
        entry = entry == 2 ? 1 : 2;
    }
    if (graphic.Pixels[0] != (entry == 2 ? 1 : 2))
        state.SkipWithError("the fill did not reach the whole graphic");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(graphic.Pixels.size()));
}

void MemsetFloor(benchmark::State& state) {
    TGFX graphic = FlatGraphic();
    int entry = 2;
    for (auto _ : state) {
        std::memset(graphic.Pixels.data(), entry, graphic.Pixels.size());
        benchmark::DoNotOptimize(graphic.Pixels.data());
        benchmark::ClobberMemory();
        entry = entry == 2 ? 1 : 2;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(graphic.Pixels.size()));
}

void RegisterFloodFillBenchmarks() {
    benchmark::RegisterBenchmark("FloodFill/1024x1024", FloodFillWhole)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MemsetFloor/1024x1024", MemsetFloor)
        ->Unit(benchmark::kMicrosecond);
}

const bool Registered = (RegisterFloodFillBenchmarks(), true);

} // namespace

} // namespace tessaline::bench
