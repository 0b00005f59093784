#include "BenchInputs.h"
#include "Benchmarks.h"
#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "image/RunLengthCodec.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace tessaline::bench {

namespace {

// What "Compile" does with a loaded section: code every graphic again, write the records, the
// palette block and the stream, then deflate it, checksum it and fill the slot.
void Compile(benchmark::State& state, std::size_t index) {
    const SectionInput& input = SectionCase(index);
    const auto& section = input.Section;
    for (auto _ : state) {
        std::vector<Bytes> records;
        records.reserve(section.Graphics.size());
        for (const TGFX& g : section.Graphics)
            records.push_back(BuildGraphicRecord(g.ID, g.PixelCount, g.Height, g.Width,
                                                 EncodeForCompile(g.Pixels)));
        const Bytes stream =
            BuildStream(records, BuildPaletteBlock(section.RawPalette), section.YtsBlock);
        const Bytes slot = BuildSlot(stream, true);
        benchmark::DoNotOptimize(slot.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.Stream.size()));
}

// zlib at level 1 alone over the finished stream, into a buffer allocated beforehand.
void DeflateFloor(benchmark::State& state, std::size_t index) {
    const SectionInput& input = SectionCase(index);
    Bytes out(compressBound(static_cast<uLong>(input.Stream.size())));
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(out.size());
        const int rc = compress2(out.data(), &length, input.Stream.data(),
                                 static_cast<uLong>(input.Stream.size()), 1);
        if (rc != Z_OK)
            state.SkipWithError("compress2 failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.Stream.size()));
}

} // namespace

void RegisterCompileBenchmarks() {
    const auto& names = SectionCaseNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        benchmark::RegisterBenchmark(("Compile/" + names[i]).c_str(), Compile, i);
        benchmark::RegisterBenchmark(("DeflateFloor/" + names[i]).c_str(), DeflateFloor, i);
    }
}

} // namespace tessaline::bench
