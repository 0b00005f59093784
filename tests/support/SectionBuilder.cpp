/*
 * Writes firmware sections block by block and wraps them in as many layers as a test needs. Each
 * adding method ends in bytes(), which appends to the one buffer blocks_, so the order of calls is
 * the order in the stream. The outputs nest: stream() frames the blocks, slot() packs the stream,
 * and container() and firmware() start from the slot. They leave the builder unchanged, so one
 * builder can give several of them.
 */
#include "support/SectionBuilder.h"

#include "formats/ByteWriter.h"
#include "formats/SectionContainer.h"
#include "generators/SyntheticFirmware.h"
#include "image/RunLengthCodec.h"

namespace tessaline::testsupport {

// Height stands before Width, as in the record. No field is compared with data, so a test can make
// any of them disagree with it.
Bytes CraftedRecord(const RecordHead& head, ByteView data) {
    Bytes record(tags::XFG.begin(), tags::XFG.end());
    AppendLE32(record, head.RecordLength);
    AppendLE32(record, head.ID);
    AppendLE32(record, head.PixelCount);
    AppendLE32(record, head.DataLength);
    AppendLE16(record, head.Height);
    AppendLE16(record, head.Width);
    AppendBytes(record, data);
    return record;
}

TGFX GraphicFromRows(std::uint32_t id, const Rows& rows) {
    TGFX graphic;
    graphic.ID = id;
    graphic.Height = static_cast<std::uint16_t>(rows.size());
    // The first row alone sets the width, so all rows must have its length; no rows give a graphic
    // of 0 x 0.
    graphic.Width = rows.empty() ? 0 : static_cast<std::uint16_t>(rows.front().size());
    graphic.RowFill = ComputeRowFill(graphic.Width);
    for (const auto& row : rows) {
        graphic.Pixels.insert(graphic.Pixels.end(), row.begin(), row.end());
        graphic.Pixels.insert(graphic.Pixels.end(), graphic.RowFill, 0);
    }
    // The count includes the fill: 7 rows of 30 pixels with 2 fill bytes each count 224, not 210.
    // The code is made from the same bytes, so it has to wait until they are complete.
    graphic.PixelCount = static_cast<std::uint32_t>(graphic.Pixels.size());
    graphic.Data = EncodeForCompile(graphic.Pixels);
    graphic.DataLength = static_cast<std::uint32_t>(graphic.Data.size());
    return graphic;
}

TGFX FilledGraphic(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                   std::uint8_t index) {
    return GraphicFromRows(id, Rows(height, std::vector<std::uint8_t>(width, index)));
}

SectionBuilder::SectionBuilder(const generators::SyntheticSection& section) {
    graphics(section.Graphics).palette(section.RawPalette).yts(section.YtsBlock);
}

SectionBuilder& SectionBuilder::graphics(const TTGFX& graphics) {
    for (const TGFX& g : graphics)
        record(g.ID, g.PixelCount, g.Height, g.Width, EncodeForCompile(g.Pixels));
    return *this;
}

SectionBuilder& SectionBuilder::graphics(int count, std::uint32_t firstId) {
    for (int i = 0; i < count; ++i)
        filled(firstId + static_cast<std::uint32_t>(i), 4, 2, 1);
    return *this;
}

SectionBuilder& SectionBuilder::filled(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                                       std::uint8_t index) {
    // The braces make a list of one, which picks the overload that takes graphics and codes the
    // row fill along with the pixels.
    return graphics({FilledGraphic(id, width, height, index)});
}

SectionBuilder& SectionBuilder::pixels(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                                       ByteView pixels) {
    // The count comes from the bytes given, not from height times width, and no fill is added: a
    // caller who wants whole rows must include it.
    return record(id, static_cast<std::uint32_t>(pixels.size()), height, width,
                  EncodeForCompile(pixels));
}

SectionBuilder& SectionBuilder::importCoded(const TTGFX& graphics) {
    // Differs from graphics() in the encoder alone; IDs, sizes and pixel counts stay the same.
    for (const TGFX& g : graphics)
        record(g.ID, g.PixelCount, g.Height, g.Width, EncodeImport(g.Pixels).Code);
    return *this;
}

SectionBuilder& SectionBuilder::record(std::uint32_t id, std::uint32_t pixelCount,
                                       std::uint16_t height, std::uint16_t width, ByteView code) {
    return bytes(BuildGraphicRecord(id, pixelCount, height, width, code));
}

SectionBuilder& SectionBuilder::crafted(const RecordHead& head, ByteView data) {
    return bytes(CraftedRecord(head, data));
}

SectionBuilder& SectionBuilder::palette(const PaletteEntries& entries) {
    return bytes(BuildPaletteBlock(entries));
}

SectionBuilder& SectionBuilder::yts(std::uint8_t fill) {
    Bytes block(tags::YTS.begin(), tags::YTS.end());
    AppendLE16(block, 0);
    AppendLE16(block, 1);
    AppendLE32(block, 0);
    // Grows the block by 32 bytes behind the tag and the 8 bytes of fields, leaving those as they
    // are.
    block.resize(block.size() + 32, fill);
    return yts(block);
}

SectionBuilder& SectionBuilder::yts(ByteView block) {
    return bytes(block);
}

SectionBuilder& SectionBuilder::bytes(ByteView bytes) {
    AppendBytes(blocks_, bytes);
    return *this;
}

Bytes SectionBuilder::stream() const {
    // All blocks go in as one piece with the other two arguments empty, so BuildStream cannot
    // regroup them by kind.
    return BuildStream({blocks_}, {}, {});
}

Bytes SectionBuilder::slot(bool compress) const {
    return BuildSlot(stream(), compress);
}

Bytes SectionBuilder::container(bool compress) const {
    Bytes slot = this->slot(compress);
    // The length is read from the slot's own header before the resize cuts off the zero fill.
    slot.resize(generators::ContainerLengthOf(slot));
    return slot;
}

Bytes SectionBuilder::firmware(bool compress, std::size_t before, std::size_t after) const {
    return generators::FirmwareAround(slot(compress), {.BytesBefore = before, .BytesAfter = after});
}

Bytes ContainerWith(std::uint32_t sizeWord, ByteView body) {
    Bytes container(ContainerMarker.begin(), ContainerMarker.end());
    AppendBE32(container, sizeWord);
    AppendBE32(container, SlotSize);
    AppendBE32(container, 0);
    const Bytes written = BuildSlot({}, false);
    // The first 16 bytes are stated above; the rest of the header is copied from a slot written
    // around an empty body, so its texts follow the writer if they change.
    container.insert(container.end(), written.begin() + 16, written.begin() + ContainerHeaderSize);
    AppendBytes(container, body);
    return container;
}

Bytes ContainerWith(ByteView body) {
    // The size word counts the header fields it covers as well as the body.
    return ContainerWith(static_cast<std::uint32_t>(ContainerFieldsSize + body.size()), body);
}

} // namespace tessaline::testsupport
