/*
 * Times ComputeChecksum beside zlib's crc32 for three buffer sizes, registered in pairs. Each
 * function makes its buffer before the timed loop, so only the checksum itself is measured.
 */
#include "Benchmarks.h"
#include "formats/CRCUnit.h"
#include "generators/Rng.h"

#include <benchmark/benchmark.h>
#include <string>
#include <zlib.h>

namespace tessaline::bench {

namespace {

struct ChecksumSize {
    const char* Name;
    std::size_t Bytes;
};

constexpr ChecksumSize ChecksumSizes[] = {{"4KiB", std::size_t{4} * 1024},
                                          {"64KiB", std::size_t{64} * 1024},
                                          {"1MiB", std::size_t{1024} * 1024}};

// Seeding with the size gives both benchmarks of a pair the same bytes.
Bytes ChecksumInput(std::size_t size) {
    generators::Rng rng(size);
    return generators::RandomBytes(rng, size);
}

void Checksum(benchmark::State& state, std::size_t size) {
    const Bytes data = ChecksumInput(size);
    // The result is otherwise unused, so DoNotOptimize keeps the compiler from dropping the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeChecksum(data));
    // Total bytes over all iterations, from which the library derives the rate: 1000 iterations of
    // 4 KiB count as 4096000 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// zlib's own table-driven CRC-32 (reflected, another polynomial order, same work per byte):
// the speed a tuned byte-table CRC reaches on this machine.
void ZlibCrc32Floor(benchmark::State& state, std::size_t size) {
    const Bytes data = ChecksumInput(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

} // namespace

void RegisterChecksumBenchmarks() {
    for (const ChecksumSize& s : ChecksumSizes) {
        benchmark::RegisterBenchmark((std::string("Checksum/") + s.Name).c_str(), Checksum,
                                     s.Bytes);
        benchmark::RegisterBenchmark((std::string("ZlibCrc32Floor/") + s.Name).c_str(),
                                     ZlibCrc32Floor, s.Bytes);
    }
}

} // namespace tessaline::bench
