#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "formats/Message.h"
#include "image/Graphic.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tessaline {

// What a body stream holds, read the way a load reads it: the palette first, and only with
// one the graphic records, each decoded within one pixel budget for the whole stream.
struct StreamReading {
    // A message to show, in reading order; one that concerns a graphic names its position, so
    // that it can be shown as that graphic arrives.
    struct Note {
        Message message;
        std::optional<std::size_t> graphic;
        bool operator==(const Note&) const = default;
    };

    std::optional<PaletteEntries> Palette; // nullopt: no palette, and nothing else was read
    TTGFX Graphics;                        // in stream order, decoded; empty: no graphics
    std::vector<Note> Messages;
    // The records could not be read (their data passes MaxRecordDataBytes); the error says
    // so, and the palette is all that was read.
    bool RecordsRefused = false;
};

// "No palette!" and "No graphics!" as error messages, and one plain "Erreur de décompression"
// for each graphic whose code did not produce its pixel count (or that a ceiling held short
// of it); the records' own refusal as an error.
StreamReading ReadBodyStream(ByteView stream);

} // namespace tessaline
