/*
 * Times the decoding of a section's graphics beside a plain memcpy of the same pixels. Both take
 * their section from SectionCase and set up their buffers before the timed loop.
 */
#include "BenchInputs.h"
#include "Benchmarks.h"
#include "image/RunLengthCodec.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace tessaline::bench {

namespace {

// Every graphic of the section decoded from its run-length code, as a load does.
void Decode(benchmark::State& state, std::size_t index) {
    const SectionInput& input = SectionCase(index);
    // A copy of its own, because DecodeGraphic gets each graphic as non-const while the cached
    // section is shared with other benchmarks.
    TTGFX graphics = input.Section.Graphics;
    for (auto _ : state) {
        for (TGFX& g : graphics) {
            benchmark::DoNotOptimize(DecodeGraphic(g));
            benchmark::DoNotOptimize(g.Pixels.data());
        }
        // Makes the compiler treat the pixel writes as observed, so that it cannot leave them out.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.PixelBytes));
}

// The same output bytes written by memcpy, graphic by graphic: no decoder writes faster.
void CopyFloor(benchmark::State& state, std::size_t index) {
    const SectionInput& input = SectionCase(index);
    // One buffer per graphic, in the same order, so that index i below matches in both lists.
    std::vector<Bytes> out;
    for (const TGFX& g : input.Section.Graphics)
        out.emplace_back(g.Pixels.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Bytes& pixels = input.Section.Graphics[i].Pixels;
            std::memcpy(out[i].data(), pixels.data(), pixels.size());
            benchmark::DoNotOptimize(out[i].data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.PixelBytes));
}

} // namespace

void RegisterDecodeBenchmarks() {
    const auto& names = SectionCaseNames();
    // Registering needs just the names; i is passed on, and the section is built when a benchmark
    // first runs.
    for (std::size_t i = 0; i < names.size(); ++i) {
        benchmark::RegisterBenchmark(("Decode/" + names[i]).c_str(), Decode, i);
        benchmark::RegisterBenchmark(("CopyFloor/" + names[i]).c_str(), CopyFloor, i);
    }
}

} // namespace tessaline::bench
