// Arbitrary bytes through the program's own PNG reader, as "Load Graphic" and build read a
// PNG, with the document's limits scaled down so that each input costs milliseconds. What it
// returns must hold what it promises: pixels of the stated size, every index in its table.
#include "formats/Error.h"
#include "image/PngPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
const tessaline::PngLimits HarnessLimits{4096, 4096, MiB, 4 * MiB};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    try {
        const PngPicture picture = ReadPngPicture(ByteView(data, size), HarnessLimits);
        const std::size_t pixelBytes = picture.isPalette() ? 1 : 4;
        if (picture.Width == 0 || picture.Height == 0 || picture.Width > HarnessLimits.MaxWidth ||
            picture.Height > HarnessLimits.MaxHeight || picture.Table.size() > 256 ||
            picture.Pixels.size() != std::size_t{picture.Width} * picture.Height * pixelBytes ||
            picture.Pixels.size() > HarnessLimits.MaxPixelBytes)
            std::abort();
        if (picture.isPalette() &&
            std::any_of(picture.Pixels.begin(), picture.Pixels.end(),
                        [&](std::uint8_t index) { return index >= picture.Table.size(); }))
            std::abort();
    } catch (const PngTooLarge& large) {
        if (large.Width <= HarnessLimits.MaxWidth && large.Height <= HarnessLimits.MaxHeight)
            std::abort();
    } catch (const Error&) {
    }
    return 0;
}
