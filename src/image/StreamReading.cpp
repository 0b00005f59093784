/*
 * Reads a body stream as a load does: palette, then records, then each graphic decoded. Problems
 * are gathered as notes in the order they are met; a missing palette, refused records or an empty
 * record list end the reading early, while a graphic that decodes badly is noted and kept.
 */
#include "image/StreamReading.h"

#include "formats/Error.h"
#include "image/RunLengthCodec.h"

#include <utility>

namespace tessaline {

namespace {

Message ErrorMessage(const char* text) {
    return {Message::Kind::Error, text};
}

} // namespace

StreamReading ReadBodyStream(ByteView stream) {
    StreamReading reading;
    reading.Palette = ReadPaletteEntries(stream);
    if (!reading.Palette) {
        reading.Messages.push_back({ErrorMessage("No palette!"), std::nullopt});
        return reading;
    }
    std::vector<GraphicRecord> records;
    // Only the reading of the records is guarded, so the palette read before it survives a
    // refusal.
    try {
        records = ReadGraphicRecords(stream);
    } catch (const Error& error) {
        reading.Messages.push_back({{Message::Kind::Error, error.what()}, std::nullopt});
        reading.RecordsRefused = true;
        return reading;
    }
    if (records.empty()) {
        reading.Messages.push_back({ErrorMessage("No graphics!"), std::nullopt});
        return reading;
    }
    reading.Graphics.reserve(records.size());
    std::size_t pixelRoom = MaxLoadedPixelBytes;
    for (GraphicRecord& record : records) {
        TGFX graphic = GraphicFromRecord(std::move(record));
        const std::uint64_t produced = DecodeGraphic(graphic, pixelRoom);
        pixelRoom -= graphic.Pixels.size();
        // A graphic held short of its pixel count by a ceiling did not decode whole either.
        if (produced != graphic.PixelCount || graphic.Pixels.size() != graphic.PixelCount)
            reading.Messages.push_back(
                {{Message::Kind::Plain, "Erreur de décompression"}, reading.Graphics.size()});
        // Added after its note, so that Graphics.size() in the note was still this graphic's own
        // position: the third graphic's note says 2.
        reading.Graphics.push_back(std::move(graphic));
    }
    return reading;
}

} // namespace tessaline
