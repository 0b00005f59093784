#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "formats/Message.h"
#include "image/Graphic.h"
#include "image/GraphicSpan.h"

#include <span>
#include <vector>

namespace tessaline {

// The stream Compile writes: every graphic's whole Pixels, fill bytes included, coded again by
// EncodeForCompile into a record, then the palette block of the raw entries, the first YTS
// block of the loaded stream when it had one, and the end marker.
Bytes CompileStream(GraphicSpan graphics, const PaletteEntries& raw, ByteView loadedStream);

// The slot image for a compiled stream, and the warning that it will not fit its slot.
struct CompiledSlot {
    Bytes Slot;
    std::vector<Message> Messages;
};
CompiledSlot CompileSlot(ByteView compiledStream, bool compress);

} // namespace tessaline
