// Arbitrary bytes as each of the palette files of other editors (GIMP, JASC-PAL, Adobe colour
// table, hex list, palette PNG), as "Import Palette File" and build --palette read them. What a
// reader accepts must be 1 to 256 colours, and writing them out in that format must read back
// as the same.
#include "formats/Error.h"
#include "image/PaletteFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    for (const PaletteFormat format : {PaletteFormat::Gpl, PaletteFormat::Pal, PaletteFormat::Act,
                                       PaletteFormat::Hex, PaletteFormat::Png}) {
        std::vector<DisplayColour> colours;
        try {
            colours = ReadPaletteFile(format, ByteView(data, size));
        } catch (const Error&) {
            continue;
        }
        if (colours.empty() || colours.size() > 256)
            std::abort();
        std::array<DisplayColour, 256> all{};
        std::copy(colours.begin(), colours.end(), all.begin());
        const std::vector<DisplayColour> again =
            ReadPaletteFile(format, WritePaletteFile(format, all, "fuzz"));
        if (again.size() != 256 || !std::equal(all.begin(), all.end(), again.begin()))
            std::abort();
    }
    return 0;
}
