// Writes the sample firmware image: a compressed Tessaline section of a few dozen graphics
// (icons on the transparent key, gradients, glyph lines, a few textures) with a YTS block,
// inside some firmware bytes. Its palette holds 200 colours and a tail that repeats the last
// of them, as device palettes often do, so imported pictures have entries to grow into. The
// same bytes come out on every run and platform.
//
// With --next-version it writes the sample as its vendor's next firmware release might hold
// it, for trying a mod on another version: the section sits at another offset, entries 200
// to 203 of the palette hold four new colours (so the free entries start at 204), and graphic
// 0x205 was redrawn with a band of them. Everything else is the sample's.

#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "generators/SyntheticFirmware.h"
#include "generators/SyntheticSection.h"
#include "image/ColourConversion.h"
#include "image/RunLengthCodec.h"
#include "image/StreamCompiling.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

using namespace tessaline;
using namespace tessaline::generators;

constexpr std::uint64_t SampleSeed = 2007;
constexpr std::uint32_t FirstId = 0x0200;

// The mixture of a small device menu: mostly icons and glyph lines.
constexpr GraphicKind Kinds[] = {
    GraphicKind::Icon,  GraphicKind::Glyph, GraphicKind::Icon,  GraphicKind::Gradient,
    GraphicKind::Glyph, GraphicKind::Icon,  GraphicKind::Glyph, GraphicKind::Gradient,
    GraphicKind::Icon,  GraphicKind::Glyph, GraphicKind::Icon,  GraphicKind::Noise,
};
constexpr int GraphicCount = 36;
// Entries from here on repeat the entry before: they are free for added colours.
constexpr int FirstTailEntry = 200;
// What a graphic drawn with the generators' full palette shows instead of a tail entry: the
// same shade of a ramp four ramps earlier.
constexpr int TailShift = 4 * RampLength;

// The generators' palette with its last entries turned into a repeated tail, and the graphics
// moved off them.
void MakeRoomAtTheEnd(SyntheticSection& section) {
    for (std::size_t i = FirstTailEntry; i < section.RawPalette.size(); ++i)
        section.RawPalette[i] = section.RawPalette[FirstTailEntry - 1];
    for (TGFX& graphic : section.Graphics) {
        for (std::uint8_t& p : graphic.Pixels)
            if (p >= FirstTailEntry)
                p = static_cast<std::uint8_t>(p - TailShift);
        graphic.Data = EncodeForCompile(graphic.Pixels);
        graphic.DataLength = static_cast<std::uint32_t>(graphic.Data.size());
    }
}

SyntheticSection MakeSampleSection() {
    Rng rng(SampleSeed);
    SyntheticSection section;
    section.RawPalette = MakePalette(rng, true);
    section.HasTransparentEntry = true;
    section.YtsBlock = MakeYtsBlock(rng, 6);
    for (int i = 0; i < GraphicCount; ++i) {
        const GraphicKind kind = Kinds[i % std::size(Kinds)];
        GraphicSize size = RandomSize(rng, kind);
        if (kind == GraphicKind::Noise) // textures do not compress: keep them small
            size = {static_cast<std::uint16_t>(std::min<int>(size.Width, 37)),
                    static_cast<std::uint16_t>(std::min<int>(size.Height, 23))};
        section.Graphics.push_back(MakeGraphic(
            rng, kind, size, FirstId + static_cast<std::uint32_t>(i), kind == GraphicKind::Icon));
    }
    MakeRoomAtTheEnd(section);
    return section;
}

// Where the section starts in the firmware image, and in the next version's.
constexpr std::size_t SampleOffset = 0x1800;
constexpr std::size_t NextVersionOffset = 0x2000;
// The graphic the next version redraws, and the colours it adds for that.
constexpr std::size_t RedrawnGraphic = 5;
constexpr DisplayColour NewColours[] = {
    MakeDisplayColour(250, 128, 0),
    MakeDisplayColour(0, 128, 250),
    MakeDisplayColour(128, 0, 250),
    MakeDisplayColour(250, 250, 10),
};

void MakeNextVersion(SyntheticSection& section) {
    for (std::size_t k = 0; k < std::size(NewColours); ++k)
        section.RawPalette[FirstTailEntry + k] = DisplayToRaw(NewColours[k], OpaqueFlag);
    TGFX& graphic = section.Graphics.at(RedrawnGraphic);
    const std::size_t stride = std::size_t{graphic.Width} + graphic.RowFill;
    for (std::size_t y = 2; y < std::min<std::size_t>(6, graphic.Height); ++y)
        for (std::size_t x = 0; x < graphic.Width; ++x)
            graphic.Pixels[y * stride + x] =
                static_cast<std::uint8_t>(FirstTailEntry + (x / 3) % std::size(NewColours));
    graphic.Data = EncodeForCompile(graphic.Pixels);
    graphic.DataLength = static_cast<std::uint32_t>(graphic.Data.size());
}

// The editor must load the sample without a single message: every record found, every
// code decoding to its pixel count, the container inside its slot.
bool LoadsCleanly(const SyntheticSection& section, ByteView stream, ByteView slot) {
    if (ContainerLengthOf(slot) > SlotSize || slot.size() != SlotSize)
        return false;
    if (!ReadPaletteEntries(stream))
        return false;
    std::vector<GraphicRecord> records = ReadGraphicRecords(stream);
    if (records.size() != section.Graphics.size())
        return false;
    for (GraphicRecord& record : records) {
        TGFX graphic = GraphicFromRecord(std::move(record));
        if (DecodeGraphic(graphic) != graphic.PixelCount)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool nextVersion = argc == 3 && std::strcmp(argv[1], "--next-version") == 0;
    const char* outPath = argv[argc - 1];
    // An OUT that starts with "-" is an option mistyped (--help among them), not a file name.
    if ((argc != 2 && !nextVersion) || outPath[0] == '-') {
        std::cerr << "Usage: tessaline-make-sample [--next-version] OUT\n";
        return 2;
    }
    SyntheticSection section = MakeSampleSection();
    if (nextVersion)
        MakeNextVersion(section);
    // Written as Compile writes it; the YTS block is carried over from the bytes given.
    const Bytes stream = CompileStream(section.Graphics, section.RawPalette, section.YtsBlock);
    const Bytes slot = BuildSlot(stream, true);
    if (!LoadsCleanly(section, stream, slot)) {
        std::cerr << "The sample section would not load cleanly or does not fit its slot\n";
        return 1;
    }
    const Bytes firmware =
        FirmwareAround(slot, {.Seed = SampleSeed,
                              .BytesBefore = nextVersion ? NextVersionOffset : SampleOffset,
                              .BytesAfter = 0x0C00});
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(firmware.data()),
              static_cast<std::streamsize>(firmware.size()));
    if (!out.flush()) {
        std::cerr << "Cannot write " << outPath << "\n";
        return 1;
    }
    std::cout << outPath << ": " << section.Graphics.size() << " graphics, container of "
              << ContainerLengthOf(slot) << " bytes in a " << firmware.size()
              << "-byte firmware image\n";
    return 0;
}
