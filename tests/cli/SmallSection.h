#pragma once

#include "formats/BodyStream.h"
#include "image/Graphic.h"

namespace tessaline::clitest {

// A tiny section whose every shown number is known by hand:
//   palette: 0 dark grey (flag 0), 1 light grey, 2 (128, 171, 162), 3 dark grey again, 4..255
//   as 2, which makes 4 colours and 2 same-colour pairs;
//   graphics: ID 0x10, 4 x 1 of index 2 (compile code 84 02 02 02 02, 5 bytes), and ID 65623,
//   5 x 2 of index 1 (code 05 01 83 00 00 00 twice, 12 bytes, 16 pixels with fill).
struct SmallSection {
    PaletteEntries Palette{};
    TTGFX Graphics;
};
SmallSection MakeSmallSection();

} // namespace tessaline::clitest
