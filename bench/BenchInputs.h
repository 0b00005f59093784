#pragma once

#include "formats/Bytes.h"
#include "support/SyntheticSection.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tessaline::bench {

// One generated section in every form the benchmarks start from, built once on first use so
// that filtering with --benchmark_filter does not pay for the inputs of other cases.
struct SectionInput {
    testsupport::SyntheticSection Section; // graphics with Pixels and their compile code
    Bytes Stream;                          // the body stream that compile writes
    Bytes Body;                            // its compressed container body (zlib, level 1)
    std::size_t PixelBytes = 0;            // sum of PixelCount over the graphics
};

// Case names in the order they are reported: the full slot first, then smaller sections.
const std::vector<std::string>& SectionCaseNames();
const SectionInput& SectionCase(std::size_t index);

} // namespace tessaline::bench
