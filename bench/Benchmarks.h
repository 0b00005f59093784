#pragma once

namespace tessaline::bench {

// Each registers an operation of the editor beside the floor it cannot beat, case by case,
// so that the pair sits together in the report.
void RegisterDecodeBenchmarks();
void RegisterChecksumBenchmarks();
void RegisterCompileBenchmarks();
void RegisterLoadBenchmarks();
// Floors for the operations on whole firmware files, which need no document.
void RegisterFileBenchmarks();

} // namespace tessaline::bench
