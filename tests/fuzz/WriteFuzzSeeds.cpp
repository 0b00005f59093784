// Writes the fuzzers' seed corpus: generated valid sections in their three file kinds, the
// crafted hostile cases, the streams they inflate to, pictures, pixel runs for the codecs, and
// mod packs with their manifests. Run it as `tessaline_write_fuzz_seeds <fuzz/corpus>` after
// changing a case; the output is committed.
#include "HostileCases.h"
#include "document/ModPackFile.h"
#include "document/ModPackManifest.h"
#include "document/ZipArchive.h"
#include "formats/SectionFile.h"
#include "generators/SyntheticFirmware.h"
#include "generators/SyntheticSection.h"
#include "image/ColourConversion.h"
#include "image/IndexedPng.h"
#include "image/PaletteFile.h"
#include "support/BitmapFiles.h"
#include "support/PngFiles.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tessaline;
namespace fs = std::filesystem;

// Opened in binary so no byte is translated, and truncated so a second run replaces a seed of the
// same name. Files from an earlier run whose case has since been renamed or dropped are left in
// the folder.
void Write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The stream a load would read from a section file, when it gets that far.
std::optional<Bytes> StreamOf(const Bytes& file) {
    SectionLoad load = LoadSection(file);
    // Two outcomes leave no stream to hand on: no section was recognised in the bytes, or one was
    // and its data did not inflate.
    if (load.File.Kind == SectionFileKind::NoSection || load.InflateFailure)
        return std::nullopt;
    // A member of a local is not moved implicitly, so without std::move the whole stream would be
    // copied on return.
    return std::move(load.Stream);
}

// One section file feeds up to three corpora: the same bytes go to container and load, and what
// they inflate to goes to stream. Hostile cases pass through here too, so a file that yields no
// stream still gives two seeds.
void WriteSectionFile(const fs::path& root, const std::string& name, const Bytes& file) {
    Write(root / "container", name, file);
    Write(root / "load", name, file);
    // A stream seed is mutated as it stands: big inflated ones would only slow every run.
    constexpr std::size_t LargestStreamSeed = std::size_t{64} * 1024;
    // The limit is inclusive: a stream of 65536 bytes is written, one of 65537 is not. The pointer
    // test has to come before the size is read.
    if (const auto stream = StreamOf(file); stream && stream->size() <= LargestStreamSeed)
        Write(root / "stream", name, *stream);
}

void WriteValidSections(const fs::path& root) {
    // One generated section supplies all the seeds here but the last, in its different wrappings.
    // The fixed seed keeps the output the same from run to run, so the committed files change only
    // when the generator or a case does.
    const testsupport::SectionBuilder section(
        generators::MakeSection({.Seed = 11, .GraphicCount = 4}));
    // Kept in a variable because it is written twice, once alone and once surrounded by firmware
    // bytes.
    const Bytes container = section.container(true);
    WriteSectionFile(root, "valid_bare_stream.GUI", section.stream());
    WriteSectionFile(root, "valid_bare_container.GUI", container);
    WriteSectionFile(root, "valid_plain_container.GUI", section.container(false));
    // With 700 bytes asked for in front and 300 behind, the container neither starts nor ends
    // where the file does, so a load has to search for it.
    WriteSectionFile(
        root, "valid_firmware.bin",
        generators::FirmwareAround(container, {.Seed = 11, .BytesBefore = 700, .BytesAfter = 300}));
    WriteSectionFile(root, "valid_small_stream.GUI", hostile::ValidStream());
}

void WritePictures(const fs::path& root) {
    using testsupport::Bitmap24;
    // The sizes vary the row padding, since BMP rows are padded to a multiple of 4 bytes: 5 pixels
    // of 3 bytes are 15, padded to 16; 16 pixels are 48 and need none; 3 pixels are 9, padded to
    // 12. The negative height marks rows stored from the top down.
    Write(root / "picture", "bitmap_5x2.bmp", Bitmap24(5, 2));
    Write(root / "picture", "bitmap_16x16.bmp", Bitmap24(16, 16, 0x10));
    Write(root / "picture", "bitmap_top_down_3x3.bmp", Bitmap24(3, -3, 0x90));
}

// The PNG reader's seeds, for its own harness and for "Load Graphic": every colour type, bit
// depths from 1 to 16, tRNS, interlacing, and the faults the reader reports.
void WritePngs(const fs::path& root) {
    using namespace testsupport;
    // Nine bytes are three RGB entries, so the index 7 in palette_index_beyond.png has no colour.
    const Bytes plte = PngChunk("PLTE", Bytes{10, 20, 30, 40, 50, 60, 70, 80, 90});
    // The extra chunks go between header and image data because PNG wants PLTE and tRNS ahead of
    // the first IDAT. The gigabyte case is put together without this helper, as it stops at the
    // chunk with the false length and has neither image data nor an end.
    const auto png = [](const Bytes& header, const Bytes& chunks, const std::vector<Bytes>& rows) {
        return Concat(PngSignature(), header, chunks, PngImageData(rows), PngEnd());
    };
    // Rows are given as packed bytes: at 2 bits a pixel 0x1B holds the indices 0, 1, 2, 3.
    // rgba_interlaced.png is one row high yet lists two, because Adam7 puts its left pixel in pass
    // 1 and its right one in pass 6, each a row of its own. In grey_8bit_trns.png the tRNS bytes
    // 0, 7 form one 16-bit sample that matches the first pixel and not the second.
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"palette_2bit_trns.png",
         png(PngHeader(4, 2, 2, PngPalette), Concat(plte, PngChunk("tRNS", Bytes{0x40})),
             {{0x1B}, {0xA0}})},
        {"palette_index_beyond.png", png(PngHeader(2, 1, 8, PngPalette), plte, {{1, 7}})},
        {"grey_16bit.png", png(PngHeader(2, 1, 16, PngGrey), {}, {{0, 128, 0xFF, 0xFF}})},
        {"grey_8bit_trns.png",
         png(PngHeader(2, 1, 8, PngGrey), PngChunk("tRNS", Bytes{0, 7}), {{7, 8}})},
        {"grey_alpha.png", png(PngHeader(1, 1, 8, PngGreyAlpha), {}, {{90, 33}})},
        {"rgb_16bit_trns.png",
         png(PngHeader(1, 1, 16, PngRgb), PngChunk("tRNS", Bytes{0, 1, 0, 2, 0, 3}),
             {{0, 1, 0, 2, 0, 3}})},
        {"rgba_interlaced.png",
         png(PngHeader(2, 1, 8, PngRgba, 1), {}, {{1, 2, 3, 4}, {5, 6, 7, 8}})},
        {"text_and_profile.png",
         png(PngHeader(1, 1, 8, PngGrey),
             Concat(PngChunk("tEXt", Bytes{'a', 0, 'b'}), PngChunk("iCCP", Bytes(40, 1))),
             {{200}})},
        {"chunk_claiming_a_gigabyte.png", Concat(PngSignature(), PngHeader(1, 1, 1, PngPalette),
                                                 plte, PngChunkClaiming("tEXt", 1u << 30))},
        {"no_palette.png", png(PngHeader(1, 1, 8, PngPalette), {}, {{0}})},
    };
    for (const auto& seed : seeds) {
        Write(root / "png", seed.name, seed.bytes);
        Write(root / "picture", seed.name, seed.bytes);
    }
    // Besides the handmade files, one PNG comes from the program's own writer, which takes both
    // the raw palette and the display colours converted from it.
    const auto section = generators::MakeSection({.Seed = 7, .GraphicCount = 1});
    std::array<DisplayColour, 256> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = RawToDisplay(section.RawPalette[i]);
    const Bytes exported = WriteIndexedPng(section.Graphics.at(0), shown, section.RawPalette);
    Write(root / "png", "exported_indexed.png", exported);
    Write(root / "picture", "exported_indexed.png", exported);
}

void WritePaletteFiles(const fs::path& root) {
    std::array<DisplayColour, 256> colours{};
    // The bytes step by 1, 3 and 5: entry 1 is 0x010305, entry 2 is 0x02060A. From entry 52 on the
    // low byte overflows (5 * 52 = 260) and carries into the one above.
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<DisplayColour>(i * 0x010305);
    Write(root / "palette", "gimp.gpl", WritePaletteFile(PaletteFormat::Gpl, colours, "seed"));
    Write(root / "palette", "jasc.pal", WritePaletteFile(PaletteFormat::Pal, colours, "seed"));
    Bytes act = WritePaletteFile(PaletteFormat::Act, colours, "seed");
    Write(root / "palette", "adobe.act", act);
    // An ACT trailer is two big-endian 16-bit numbers, here 0x0010 and 0xFFFF. The array is
    // extended in place, so the file without these bytes has to be written first.
    act.insert(act.end(), {0, 16, 0xFF, 0xFF}); // 16 colours, no transparent index
    Write(root / "palette", "adobe_counted.act", act);
    // Handwritten to mix what the writer's regular output may not: a comment, a named colour
    // ending in CRLF, a blank line and a colour without a name, two colours in all.
    Write(root / "palette", "gimp_short.gpl",
          testsupport::FromText("GIMP Palette\nName: x\nColumns: 16\n# c\n1 2 3\tone\r\n\n"
                                "4 5 6\n"));
    Write(root / "palette", "lospec.hex", WritePaletteFile(PaletteFormat::Hex, colours, "seed"));
    // Three colours with and without the hash sign, in upper, lower and mixed case, among blank
    // lines, a CRLF and stray spaces.
    Write(root / "palette", "lospec_short.hex",
          testsupport::FromText("\n#FF0044\r\n00aa11\n\n  #123abc \n"));
    PaletteEntries entries{};
    entries.fill(0xFF808000u);
    // These two differ from the other entries in the top byte alone, the flag, so both files below
    // are made from a palette holding either flag value.
    entries[0] = entries[9] = 0x00808000u;
    Write(root / "palette", "strip.png",
          WritePaletteFile(PaletteFormat::Png, colours, entries, "seed"));
    Write(root / "palette", "adobe_transparent.act",
          WritePaletteFile(PaletteFormat::Act, colours, entries, "seed"));
}

void WritePixelRuns(const fs::path& root) {
    const fs::path folder = root / "roundtrip";
    Write(folder, "mixed_runs", {0x05, 0x05, 0x05, 0x05, 0x05, 0x07, 0x08, 0x09});
    Write(folder, "run_in_literal", {0x01, 0x02, 0x02, 0x02, 0x02, 0x03});
    Write(folder, "four_equal", {0x09, 0x09, 0x09, 0x09});
    Write(folder, "single", {0x01});
    // A control byte below 0x80 repeats at most 127 times, so 130 equal bytes cannot be coded as a
    // single run.
    Write(folder, "run_130", Bytes(130, 0x04));
    Bytes alternating;
    // Every third byte is 7 and the others are the low byte of i, so no run is longer than two (i
    // = 6 and 7 both give 7). An item yields at most 127 bytes, so 400 need at least four.
    for (int i = 0; i < 400; ++i)
        alternating.push_back(static_cast<std::uint8_t>(i % 3 == 0 ? 7 : i));
    Write(folder, "alternating_400", alternating);
    // The graphic has to be copied: the section is a temporary that dies with this statement, and
    // a reference into it would dangle.
    const auto graphic = generators::MakeSection({.Seed = 5, .GraphicCount = 1}).Graphics.at(0);
    Write(folder, "synthetic_graphic", graphic.Pixels);
}

// A 3 x 3 and a 5 x 2 palette PNG of generated graphics, as a pack holds its pictures.
Bytes PackPicture(std::uint16_t width, std::uint16_t height, std::uint32_t seed) {
    const auto section = generators::MakeSection({.Seed = seed, .GraphicCount = 1});
    // Only the three header fields are changed on this copy; the pixels stay as generated and are
    // read with the new dimensions.
    TGFX graphic = section.Graphics.at(0);
    graphic.Width = width;
    graphic.Height = height;
    // RowFill depends on the width, so the generated value no longer fits once Width is replaced.
    graphic.RowFill = ComputeRowFill(width);
    std::array<DisplayColour, 256> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = RawToDisplay(section.RawPalette[i]);
    return WriteIndexedPng(graphic, shown, section.RawPalette);
}

// A pack of two palette entries (one changed, one added) and two graphics: 0x11, 3 x 3, whose
// picture Im_ID_17.png is the one the harness puts beside a manifest of its own, and the
// second graphic of ID 0x10, 2 x 2 made 5 x 2.
ModPack SeedPack() {
    ModPack pack;
    pack.ToolVersion = QStringLiteral("0.6");
    pack.OriginalName = QStringLiteral("Tessaline");
    pack.OriginalVersion = QStringLiteral("1.2.3");
    pack.OriginalDate = QStringLiteral("2020-01-01");
    pack.Entries = {{5, 0xFF808080u, 0xFF2A5C90u, false}, {100, 0xFF808080u, 0xFF214897u, true}};
    // The fingerprints are one byte repeated, not computed from a picture. They only need to be
    // well formed and, between Original and Modified, different.
    const auto print = [](std::uint8_t fill) {
        Fingerprint fingerprint{};
        fingerprint.fill(fill);
        return fingerprint;
    };
    PackGraphic second;
    second.ID = 0x10;
    // Occurrence counts from 0, so 1 is the second graphic with this ID. The picture name carries
    // the ID in decimal: 0x10 gives 16, 0x11 gives 17.
    second.Occurrence = 1;
    second.Width = 2;
    second.Height = 2;
    second.Original = print(0x21);
    second.NewWidth = 5;
    second.NewHeight = 2;
    second.Modified = print(0x43);
    second.PictureName = QStringLiteral("Im_ID_16_1.png");
    second.Png = PackPicture(5, 2, 3);
    // Starts as a copy, so whatever is not assigned below, such as both fingerprints, is shared
    // with the other graphic.
    PackGraphic replaced = second;
    replaced.ID = 0x11;
    replaced.Occurrence = 0;
    replaced.Width = replaced.NewWidth = 3;
    replaced.Height = replaced.NewHeight = 3;
    replaced.PictureName = QStringLiteral("Im_ID_17.png");
    replaced.Png = PackPicture(3, 3, 9);
    // WriteModPacks relies on this order: it takes element 0 as the picture of ID 16 and element 1
    // as that of 17, and erases the first to keep 17.
    pack.Graphics = {second, replaced};
    return pack;
}

Bytes ManifestOf(const ModPack& pack) {
    const QByteArray json = ModPackManifestJson(pack);
    return Bytes(json.begin(), json.end());
}

// Whole packs and damaged ones for the harness's archive side, manifests for its manifest side.
void WriteModPacks(const fs::path& root) {
    const fs::path folder = root / "modpack";
    const ModPack pack = SeedPack();
    const Bytes whole = EncodeModPack(pack);
    Write(folder, "pack_whole.tessmod", whole);
    // A ZIP reader starts from the directory at the end of the file, which the cut removes.
    Write(folder, "pack_cut_short.tessmod",
          Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
    ModPack paletteOnly = pack;
    paletteOnly.Graphics.clear();
    Write(folder, "pack_palette_only.tessmod", EncodeModPack(paletteOnly));

    const Bytes manifest = ManifestOf(pack);
    const Bytes picture16 = pack.Graphics[0].Png;
    const Bytes picture17 = pack.Graphics[1].Png;
    // These are zipped by hand from entries, so that manifest and pictures can disagree. In the
    // last one Im_ID_16_1.png holds the 3 x 3 picture although the manifest gives it 5 x 2.
    const struct {
        const char* name;
        std::vector<ZipEntry> entries;
    } archives[] = {
        {"pack_stored.tessmod",
         {{"manifest.json", manifest, false},
          {"Im_ID_16_1.png", picture16, false},
          {"Im_ID_17.png", picture17, false}}},
        {"pack_path.tessmod", {{"manifest.json", manifest, true}, {"../Im_ID_17.png", picture17}}},
        {"pack_no_manifest.tessmod", {{"Im_ID_17.png", picture17, false}}},
        {"pack_picture_missing.tessmod",
         {{"manifest.json", manifest, true}, {"Im_ID_17.png", picture17, false}}},
        {"pack_picture_of_another_size.tessmod",
         {{"manifest.json", manifest, true},
          {"Im_ID_16_1.png", picture17, false},
          {"Im_ID_17.png", picture17, false}}},
    };
    for (const auto& archive : archives)
        Write(folder, archive.name, WriteZipArchive(archive.entries));
    // libzip writes no two entries of one name: the second is renamed in the bytes.
    Bytes twice = WriteZipArchive({{"manifest.json", manifest, true}, {"manifest.jsoX", manifest}});
    // The name stands both in the entry's local header and in the central directory, so the loop
    // goes on after the first match. Both names have 13 characters and differ only in the last, so
    // no length or offset in the archive changes.
    for (std::size_t at = 0; at + 13 <= twice.size(); ++at)
        if (std::equal(twice.begin() + static_cast<std::ptrdiff_t>(at),
                       twice.begin() + static_cast<std::ptrdiff_t>(at + 13), "manifest.jsoX"))
            twice[at + 12] = 'n';
    Write(folder, "pack_two_of_a_name.tessmod", twice);

    // The harness puts Im_ID_17.png, 3 x 3, beside these.
    ModPack one = pack;
    // Drops ID 0x10 and leaves the graphic whose picture the harness supplies;
    // manifest_two_graphics.json keeps both and so names one it does not.
    one.Graphics.erase(one.Graphics.begin());
    Write(folder, "manifest_one_graphic.json", ManifestOf(one));
    Write(folder, "manifest_two_graphics.json", manifest);
    Write(folder, "manifest_palette_only.json", ManifestOf(paletteOnly));
    ModPack later = one;
    // Nothing but the version is changed from the one-graphic pack.
    later.FormatVersion = ModPackFormatVersion + 1;
    Write(folder, "manifest_later_version.json", ManifestOf(later));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    WriteValidSections(root);
    WritePictures(root);
    WritePngs(root);
    WritePaletteFiles(root);
    WritePixelRuns(root);
    WriteModPacks(root);
    for (const auto& c : hostile::HostileCases()) {
        // Checked before Make is called, so a slow case is not even built.
        if (c.Slow)
            continue;
        const Bytes bytes = c.Make();
        // Pictures go to the picture corpus alone; any other kind is treated as a section file and
        // may also give a stream seed.
        if (c.Kind == hostile::InputKind::PictureFile)
            Write(root / "picture", c.Name, bytes);
        else
            WriteSectionFile(root, c.Name, bytes);
    }
    return 0;
}
