#include "image/ColourConversion.h"

#include "image/ColourFormulas.h"

namespace tessaline {

DisplayColour RawToDisplay(std::uint32_t raw) {
    return RawToDisplayIn<ConversionReal>(raw);
}

std::uint32_t DisplayToRaw(DisplayColour colour, std::uint32_t previousRaw) {
    return DisplayToRawIn<ConversionReal>(colour, previousRaw);
}

DisplayColour ResetToDisplay(std::uint32_t raw) {
    return ResetToDisplayIn<ConversionReal>(raw);
}

} // namespace tessaline
