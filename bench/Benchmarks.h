#pragma once

namespace tessaline::bench {

// Each registers an operation of the editor beside the floor it cannot beat, case by case,
// so that the pair sits together in the report.
void RegisterDecodeBenchmarks();
void RegisterChecksumBenchmarks();
void RegisterCompileBenchmarks();
void RegisterLoadBenchmarks();

} // namespace tessaline::bench
