#pragma once

// The sections tests load, compare with and break, written one block at a time.
//
//   SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true)
//   SectionBuilder().filled(0x10, 4, 1, 2).palette(DistinctGreys()).stream()
//   SectionBuilder().palette(TintedGreys()).crafted({.RecordLength = 4, .ID = 9}, code).stream()
//
// The stream holds the blocks in the order they are added, between its "TMS" header and
// "DNE"; Compile writes the graphics first, then the palette, then the YTS block.

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "generators/SyntheticSection.h"
#include "image/Graphic.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline::testsupport {

// The head of a graphic record, every field stated freely: lengths and counts that the
// writer would never produce.
struct RecordHead {
    std::uint32_t RecordLength = 0;
    std::uint32_t ID = 0;
    std::uint32_t PixelCount = 0;
    std::uint32_t DataLength = 0;
    std::uint16_t Height = 0;
    std::uint16_t Width = 0;
};

// The record's tag and head fields, then data as given, without fill.
Bytes CraftedRecord(const RecordHead& head, ByteView data = {});

using Rows = std::vector<std::vector<std::uint8_t>>;

// A graphic as a load leaves it: the rows, each followed by its 00 fill bytes, and the code
// Compile makes of them.
TGFX GraphicFromRows(std::uint32_t id, const Rows& rows);
TGFX FilledGraphic(std::uint32_t id, std::uint16_t width, std::uint16_t height, std::uint8_t index);

class SectionBuilder {
public:
    SectionBuilder() = default;
    // The generated section's graphics, palette and YTS block, as Compile writes them.
    explicit SectionBuilder(const generators::SyntheticSection& section);

    // Each graphic's whole Pixels coded by the compile encoder, with its own PixelCount.
    SectionBuilder& graphics(const TTGFX& graphics);
    // count graphics of 4 x 2 pixels of index 1, with the IDs firstId, firstId + 1, ...
    SectionBuilder& graphics(int count, std::uint32_t firstId = 1);
    SectionBuilder& filled(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                           std::uint8_t index);
    // A graphic whose pixels are exactly these bytes, whole rows or fewer; the record counts
    // them.
    SectionBuilder& pixels(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                           ByteView pixels);
    // The graphics coded by the import encoder instead, so that a compile has to code them
    // again to give what graphics() gives.
    SectionBuilder& importCoded(const TTGFX& graphics);

    // A record around any code, its lengths and fill as the writer sets them.
    SectionBuilder& record(std::uint32_t id, std::uint32_t pixelCount, std::uint16_t height,
                           std::uint16_t width, ByteView code);
    // A record exactly as stated: see CraftedRecord.
    SectionBuilder& crafted(const RecordHead& head, ByteView data);

    SectionBuilder& palette(const PaletteEntries& entries);
    // A YTS block of one 32-byte entry of the fill byte.
    SectionBuilder& yts(std::uint8_t fill = 0x5A);
    // A whole YTS block as given (none when empty).
    SectionBuilder& yts(ByteView block);
    // Anything at all, where it stands: a cut block, bytes between records.
    SectionBuilder& bytes(ByteView bytes);

    // The body stream: a bare ".GUI" file.
    Bytes stream() const;
    // The 65536-byte slot image (longer when the container is).
    Bytes slot(bool compress) const;
    // The container alone, without the slot's zero fill: a bare "Binary Tessaline" file.
    Bytes container(bool compress) const;
    // The slot inside code-like firmware bytes; before 0 makes a bare container with more
    // bytes after it.
    Bytes firmware(bool compress, std::size_t before = 256, std::size_t after = 256) const;

private:
    Bytes blocks_;
};

// A container around any body with its size word stated freely and checksum 0: the texts
// the section writer puts there, then the body.
Bytes ContainerWith(std::uint32_t sizeWord, ByteView body);
// The same with the size word that covers the body.
Bytes ContainerWith(ByteView body);

} // namespace tessaline::testsupport
