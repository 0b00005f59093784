#include "image/ColourConversion.h"

#include "image/ColourFormulas.h"

namespace tessaline {

DisplayColour RawToDisplay(std::uint32_t raw) {
    // Every load converts 256 entries; in double that costs a fraction of the extended
    // format, and a sweep over all entries shows the bytes are the same.
    return RawToDisplayIn<double>(raw);
}

bool LoadWraps(std::uint32_t raw) {
    const WholeChannels c = RawToChannelsIn<double>(raw);
    const auto outside = [](std::int64_t v) { return v < 0 || v > 255; };
    return outside(c.Red) || outside(c.Green) || outside(c.Blue);
}

std::uint32_t DisplayToRaw(DisplayColour colour, std::uint32_t previousRaw) {
    return DisplayToRawIn<ConversionReal>(colour, previousRaw);
}

DisplayColour ResetToDisplay(std::uint32_t raw) {
    return ResetToDisplayIn<ConversionReal>(raw);
}

} // namespace tessaline
