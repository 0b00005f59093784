#pragma once

#include <cstddef>
#include <string>

namespace tessaline {

// A limit as messages name it: "256 MiB" for whole mebibytes, "N bytes" otherwise.
inline std::string SizeText(std::size_t bytes) {
    constexpr std::size_t MiB = std::size_t{1024} * 1024;
    return bytes % MiB == 0 && bytes != 0 ? std::to_string(bytes / MiB) + " MiB"
                                          : std::to_string(bytes) + " bytes";
}

} // namespace tessaline
