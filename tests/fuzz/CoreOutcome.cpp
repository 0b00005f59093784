/*
 * Runs a file through the core's load path and sums up the result in one string. CoreOutcome loads
 * the section and StreamOutcome goes on with its stream: palette, graphic records, decoding, YTS
 * block. The first stage that fails or finds nothing decides the answer.
 */
#include "CoreOutcome.h"

#include "formats/BodyStream.h"
#include "formats/Error.h"
#include "formats/SectionFile.h"
#include "image/Graphic.h"
#include "image/RunLengthCodec.h"

#include <algorithm>

namespace tessaline::hostile {

namespace {

std::string StreamOutcome(ByteView stream) {
    if (!ReadPaletteEntries(stream))
        return "no palette";
    std::vector<GraphicRecord> records;
    try {
        records = ReadGraphicRecords(stream);
    } catch (const Error& error) {
        return std::string("records: ") + error.what();
    }
    if (records.empty())
        return "no graphics";
    std::size_t mismatches = 0;
    // One load's graphics share one pixel budget, as in the document.
    std::size_t pixelRoom = MaxLoadedPixelBytes;
    for (const GraphicRecord& record : records) {
        TGFX graphic = GraphicFromRecord(record);
        const std::uint64_t produced = DecodeGraphic(graphic, pixelRoom);
        // Checked before the subtraction below, which would wrap around if a graphic took more
        // than the room left.
        if (graphic.Pixels.size() > std::min(MaxPixelBytes, pixelRoom))
            return "pixels past the limit";
        pixelRoom -= graphic.Pixels.size();
        if (produced != record.PixelCount || graphic.Pixels.size() != record.PixelCount)
            ++mismatches;
    }
    return "graphics " + std::to_string(records.size()) + ", mismatches " +
           std::to_string(mismatches) + ", yts " + std::to_string(CopyYtsBlock(stream).size());
}

} // namespace

std::string CoreOutcome(ByteView file) {
    const SectionLoad load = LoadSection(Bytes(file.begin(), file.end()));
    if (load.File.Kind == SectionFileKind::NoSection)
        return "no section";
    // Must come before the stream is looked at: a failed inflation leaves it empty, which would
    // read as "no palette".
    if (load.InflateFailure)
        return "inflate: " + *load.InflateFailure;
    return StreamOutcome(load.Stream);
}

} // namespace tessaline::hostile
