#pragma once

// Deterministic, realistic Tessaline sections for tests, fuzz seeds, sample files and
// benchmarks. A seed names one section for good: the same options give the same bytes on
// every platform and in every build type.
//
// Typical use, with the core's own writer:
//   auto section = MakeSection({.Seed = 7, .GraphicCount = 12});
//   Bytes stream = CompileStream(section.Graphics, section.RawPalette, section.YtsBlock);
//   Bytes firmware = FirmwareAround(BuildSlot(stream, true), {.Seed = 7});
//
// Every section made here reads back exactly from the stream Compile writes of it: its
// palette, its records and its YTS block are found where they were written, and every record
// decodes to its graphic's Pixels.

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "generators/Rng.h"
#include "generators/SyntheticGraphic.h"
#include "generators/SyntheticPalette.h"
#include "image/Graphic.h"

#include <cstddef>
#include <cstdint>

namespace tessaline::generators {

struct SectionOptions {
    std::uint64_t Seed = 1;
    std::size_t GraphicCount = 16;
    bool WithTransparentEntry = true; // index 0 gets flag 0 and is the icons' background
    bool WithYtsBlock = true;
    std::uint32_t FirstId = 1; // graphics are numbered FirstId, FirstId + 1, ... (keep < 65536)
};

struct SyntheticSection {
    PaletteEntries RawPalette{};
    bool HasTransparentEntry = false;
    TTGFX Graphics; // as a load leaves them: Pixels decoded, Data holding the compile code
    Bytes YtsBlock; // the whole block, tag included; empty when the section has none
};

// A YTS block of entryCount 32-byte entries. Its bytes never include 01, so it holds no tag.
Bytes MakeYtsBlock(Rng& rng, std::uint16_t entryCount);

// The palette, then the YTS block, then the graphics, all from one Rng: a section with more
// graphics starts with the same graphics as one with fewer.
SyntheticSection MakeSection(const SectionOptions& options);

// How far below 65536 bytes MakeFullSlotSection may leave its compressed container.
inline constexpr std::size_t FullSlotSlack = 512;

// A section whose compressed container fills the 65536-byte slot: at most 65536 bytes and
// within FullSlotSlack of it. Options.GraphicCount is ignored; graphics are added until the
// slot is full, then a texture is cut to the height that closes the gap.
SyntheticSection MakeFullSlotSection(const SectionOptions& options);

// Length of the container at the start of a slot image (header, fields and body, without the
// zero fill), from its 32-bit size word. 0 when the slot is shorter than a header.
std::size_t ContainerLengthOf(ByteView slot);

} // namespace tessaline::generators
