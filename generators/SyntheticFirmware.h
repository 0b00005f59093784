#pragma once

#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace tessaline::generators {

struct FirmwareOptions {
    std::uint64_t Seed = 1;
    std::size_t BytesBefore = 0x8000; // 0 makes a bare container
    std::size_t BytesAfter = 0x8000;
};

// A firmware image: code-like bytes, erased (FF) and zeroed stretches, then the slot (or any
// container), then more of the same. The bytes around it never hold the container marker nor
// the stream tag, so its marker is the first one in the image.
Bytes FirmwareAround(ByteView slot, const FirmwareOptions& options);

} // namespace tessaline::generators
