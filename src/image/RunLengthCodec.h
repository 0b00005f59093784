#pragma once

#include "formats/Bytes.h"
#include "image/Graphic.h"

#include <cstdint>

namespace tessaline {

// Fills Pixels (PixelCount bytes of 00, at most MaxPixelBytes) from the first DataLength
// bytes of Data and returns how many bytes the code produced, including those that fell
// past the end of Pixels. A truncated last item ends the code.
std::uint64_t DecodeGraphic(TGFX& graphic);

// DecodeGraphic with a lower ceiling for Pixels, for a caller that shares one budget among
// many graphics.
std::uint64_t DecodeGraphic(TGFX& graphic, std::size_t maxPixelBytes);

struct ImportCode {
    Bytes Code;               // padded with 00 to Length
    std::uint32_t Length = 0; // code length rounded up to a multiple of 4; 4 when empty
};

// The import encoder: used for pictures brought in by the user.
ImportCode EncodeImport(ByteView pixels);

// The compile encoder: used for every graphic when a section is written. Unpadded.
Bytes EncodeForCompile(ByteView pixels);

} // namespace tessaline
