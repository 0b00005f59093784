#pragma once

#include "formats/Bytes.h"
#include "generators/SyntheticSection.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tessaline::bench {

// One generated section in every form the benchmarks start from, built once on first use so
// that filtering with --benchmark_filter does not pay for the inputs of other cases.
struct SectionInput {
    generators::SyntheticSection Section; // graphics with Pixels and their compile code
    Bytes Stream;                         // the body stream that compile writes
    Bytes Body;                           // its compressed container body (zlib, level 1)
    std::size_t PixelBytes = 0;           // sum of PixelCount over the graphics
};

// Case names in the order they are reported: the full slot first, then smaller sections.
const std::vector<std::string>& SectionCaseNames();
const SectionInput& SectionCase(std::size_t index);

// A folder for the files the benchmarks write, beside the executable and so on the build's
// own disk: a tmpfs (often /tmp) would make writes and flushes cost next to nothing. It is
// made on first use and removed when the program ends.
const std::string& BenchFolder();

inline constexpr std::size_t LargeFirmwareSize = std::size_t{64} * 1024 * 1024;

// Filler bytes without a container marker, then the full-slot section's slot image near the
// end (a 4 KiB tail follows it), so that finding the container crosses nearly all the image.
struct FirmwareImage {
    Bytes Image;
    std::size_t ContainerOffset = 0;
};
FirmwareImage MakeFirmwareImage(std::size_t size);

// A LargeFirmwareSize image written once into BenchFolder().
struct FirmwareFile {
    std::string Path;
    std::size_t Size = 0;
    std::size_t ContainerOffset = 0;
};
const FirmwareFile& LargeFirmwareFile();

} // namespace tessaline::bench
