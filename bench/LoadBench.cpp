#include "BenchInputs.h"
#include "Benchmarks.h"
#include "formats/SectionContainer.h"
#include "image/Palette.h"
#include "image/StreamReading.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace tessaline::bench {

namespace {

// What loading does after the container is found: inflate the body, read the palette and the
// records, decode every graphic and convert the 256 entries to display colours.
void Load(benchmark::State& state, std::size_t index) {
    const SectionInput& input = SectionCase(index);
    Palette palette;
    for (auto _ : state) {
        const StreamReading reading = ReadBodyStream(InflateBody(input.Body));
        if (!reading.Palette) {
            state.SkipWithError("no palette");
            break;
        }
        palette.LoadPalette(*reading.Palette);
        benchmark::DoNotOptimize(reading.Graphics.data());
        benchmark::DoNotOptimize(palette.DisplayPalette().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.Stream.size()));
}

// zlib inflate alone of the same body, into a buffer of the known inflated size.
void InflateFloor(benchmark::State& state, std::size_t index) {
    const SectionInput& input = SectionCase(index);
    Bytes out(input.Stream.size());
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(out.size());
        const int rc = uncompress(out.data(), &length, input.Body.data(),
                                  static_cast<uLong>(input.Body.size()));
        if (rc != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.Stream.size()));
}

} // namespace

void RegisterLoadBenchmarks() {
    const auto& names = SectionCaseNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        benchmark::RegisterBenchmark(("Load/" + names[i]).c_str(), Load, i);
        benchmark::RegisterBenchmark(("InflateFloor/" + names[i]).c_str(), InflateFloor, i);
    }
}

} // namespace tessaline::bench
