#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaline {

// A limit as messages name it: "1 GiB" for whole gibibytes, "256 MiB" for whole mebibytes,
// "N bytes" otherwise.
inline std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t MiB = std::uint64_t{1024} * 1024;
    constexpr std::uint64_t GiB = 1024 * MiB;
    if (bytes != 0 && bytes % GiB == 0)
        return std::to_string(bytes / GiB) + " GiB";
    if (bytes != 0 && bytes % MiB == 0)
        return std::to_string(bytes / MiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace tessaline
