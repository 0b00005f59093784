// The body-stream readers on an arbitrary stream, and the decoder on every record they find,
// as stream reading does at load time.
#include "formats/BodyStream.h"
#include "formats/Error.h"
#include "image/Graphic.h"
#include "image/RunLengthCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The load's budget scaled down, so that records claiming gigabytes cost the fuzzer
// milliseconds instead of a 256 MiB allocation each; the ceiling logic is the same.
constexpr std::size_t HarnessPixelBudget = std::size_t{2} << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    const ByteView stream(data, size);

    (void)ReadPaletteEntries(stream);
    if (CopyYtsBlock(stream).size() > size)
        std::abort();

    // The records of one stream share one pixel budget, as they do when a load reads them.
    std::size_t pixelRoom = HarnessPixelBudget;
    std::vector<GraphicRecord> records;
    try {
        records = ReadGraphicRecords(stream);
    } catch (const Error&) {
        return 0; // overlapping records whose data together pass the bound
    }
    for (const GraphicRecord& record : records) {
        if (record.Data.size() != record.DataLength || record.Data.size() > size)
            std::abort();
        TGFX graphic = GraphicFromRecord(record);
        (void)DecodeGraphic(graphic, pixelRoom);
        // Pixels is the record's pixel count, held to the ceilings whatever it claims.
        const std::size_t expected =
            std::min({std::size_t{record.PixelCount}, MaxPixelBytes, pixelRoom});
        if (graphic.Pixels.size() != expected)
            std::abort();
        pixelRoom -= graphic.Pixels.size();
    }
    return 0;
}
