#include "image/StreamCompiling.h"

#include "formats/SectionContainer.h"
#include "image/RunLengthCodec.h"

#include <string>

namespace tessaline {

Bytes CompileStream(GraphicSpan graphics, const PaletteEntries& raw, ByteView loadedStream) {
    std::vector<Bytes> records;
    records.reserve(graphics.size());
    for (const TGFX& graphic : graphics)
        records.push_back(BuildGraphicRecord(graphic.ID, graphic.PixelCount, graphic.Height,
                                             graphic.Width, EncodeForCompile(graphic.Pixels)));
    return BuildStream(records, BuildPaletteBlock(raw), CopyYtsBlock(loadedStream));
}

CompiledSlot CompileSlot(ByteView compiledStream, bool compress) {
    CompiledSlot compiled{BuildSlot(compiledStream, compress), {}};
    // Said when it is built rather than only when Insert refuses it, so that the user can
    // still make it smaller.
    if (compiled.Slot.size() > SlotSize)
        compiled.Messages.push_back(
            {Message::Kind::Warning,
             "The compiled Tessaline (" + std::to_string(compiled.Slot.size()) + " bytes) is " +
                 std::to_string(compiled.Slot.size() - SlotSize) + " bytes over its " +
                 std::to_string(SlotSize) +
                 " bytes slot! Insert will refuse it: use fewer or smaller graphics, or "
                 "compress it."});
    return compiled;
}

} // namespace tessaline
