#include "generators/SyntheticFirmware.h"

#include "formats/BodyStream.h"
#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/SectionContainer.h"
#include "generators/Rng.h"

#include <algorithm>

namespace tessaline::generators {

namespace {

// Breaks every occurrence of the pattern by raising its first byte, which is no byte of the
// pattern itself, so no new occurrence can appear.
void Scrub(Bytes& bytes, ByteView pattern) {
    for (std::size_t pos = ByteReader(bytes).find(pattern); pos != ByteReader::npos;
         pos = ByteReader(bytes).find(pattern, pos))
        ++bytes[pos];
}

Bytes FirmwareFiller(Rng& rng, std::size_t count) {
    Bytes out;
    out.reserve(count);
    while (out.size() < count) {
        const std::size_t stretch = std::min<std::size_t>(
            count - out.size(), static_cast<std::size_t>(rng.between(16, 4096)));
        const int roll = rng.between(0, 9);
        if (roll < 6) { // code and data: random words
            AppendBytes(out, RandomBytes(rng, stretch));
        } else if (roll < 9) { // erased flash
            out.insert(out.end(), stretch, 0xFF);
        } else {
            out.insert(out.end(), stretch, 0x00);
        }
    }
    Scrub(out, ContainerMarker);
    Scrub(out, tags::TMS);
    return out;
}

} // namespace

Bytes FirmwareAround(ByteView slot, const FirmwareOptions& options) {
    Rng rng(options.Seed);
    Bytes image = FirmwareFiller(rng, options.BytesBefore);
    AppendBytes(image, slot);
    AppendBytes(image, FirmwareFiller(rng, options.BytesAfter));
    return image;
}

} // namespace tessaline::generators
