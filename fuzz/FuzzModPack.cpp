// Arbitrary bytes as a mod pack, as pack-apply and File > "Apply Mod Pack…" read one
// (DecodeModPack over ZipArchiveReader, under the pack's own limits); every entry of an archive
// that opens read under a small limit; and the same bytes as the manifest of an archive that
// holds one 3 x 3 picture, Im_ID_17.png, so that the manifest reader and the pictures are
// reached past the archive's checksums, which mutated archives seldom get through.
//
// A pack that reads must hold what DecodeModPack promises (names without a path, every picture
// of the size its manifest states, the pixels within their limit), and written again it must
// read back as the same pack.
#include "document/ModPackFile.h"
#include "document/ModPackManifest.h"
#include "document/ZipArchive.h"
#include "formats/Error.h"
#include "image/IndexedPng.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tessaline;

constexpr std::size_t EntryLimit = std::size_t{64} * 1024;
constexpr char PictureName[] = "Im_ID_17.png";

// A palette PNG of 3 x 3 pixels, entries 0 to 8 of a ramp of greys.
const Bytes& Picture() {
    static const Bytes png = [] {
        TGFX graphic;
        graphic.Width = 3;
        graphic.Height = 3;
        graphic.RowFill = ComputeRowFill(3);
        graphic.Pixels = {0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0};
        std::array<DisplayColour, 256> colours{};
        std::array<std::uint32_t, 256> raw{};
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i] = static_cast<DisplayColour>(i * 0x010101);
            raw[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
        }
        return WriteIndexedPng(graphic, colours, raw);
    }();
    return png;
}

bool HasPath(const QString& name) {
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
           name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
           name.contains(QLatin1Char(':'));
}

// What DecodeModPack promises of a pack it returns.
void CheckPromises(const ModPack& pack) {
    if (pack.FormatVersion < 1 || pack.FormatVersion > ModPackFormatVersion)
        std::abort();
    for (const PackEntry& entry : pack.Entries)
        if (entry.Index < 0 || entry.Index > 255)
            std::abort();
    std::size_t pixels = 0;
    for (const PackGraphic& graphic : pack.Graphics) {
        if (HasPath(graphic.PictureName) ||
            graphic.Picture.size() != QSize(graphic.NewWidth, graphic.NewHeight))
            std::abort();
        pixels += std::size_t{graphic.NewWidth} * graphic.NewHeight;
    }
    if (pixels > MaxPackPixels)
        std::abort();
}

// The pack written with the PNGs it was read from, then read again: the same manifest and the
// same pictures.
void CheckWrittenAgain(ModPack pack, const ZipArchiveReader& archive) {
    for (PackGraphic& graphic : pack.Graphics) {
        const auto at = archive.find(graphic.PictureName.toStdString());
        if (!at)
            std::abort();
        graphic.Png = archive.read(*at, MaxPackPictureBytes);
    }
    const ModPack again = DecodeModPack(EncodeModPack(pack));
    if (ModPackManifestJson(again) != ModPackManifestJson(pack) ||
        again.Graphics.size() != pack.Graphics.size())
        std::abort();
    for (std::size_t k = 0; k < pack.Graphics.size(); ++k)
        if (again.Graphics[k].Picture != pack.Graphics[k].Picture)
            std::abort();
}

void DecodeAndCheck(ByteView archive) {
    ModPack pack;
    try {
        pack = DecodeModPack(archive);
    } catch (const Error&) {
        return;
    }
    CheckPromises(pack);
    CheckWrittenAgain(pack, ZipArchiveReader(archive, MaxModPackEntries));
}

// Every entry, whatever the manifest names: none comes back past its limit.
void ReadEveryEntry(ByteView archive) {
    try {
        const ZipArchiveReader reader(archive, MaxModPackEntries);
        if (reader.count() > MaxModPackEntries)
            std::abort();
        for (std::size_t k = 0; k < reader.count(); ++k) {
            if (!reader.find(reader.name(k)))
                std::abort();
            try {
                if (reader.read(k, EntryLimit).size() > EntryLimit)
                    std::abort();
            } catch (const Error&) {
            }
        }
    } catch (const Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes(data, size);
    ReadEveryEntry(bytes);
    DecodeAndCheck(bytes);
    const Bytes manifest(data, data + size);
    DecodeAndCheck(
        WriteZipArchive({{ModPackManifestName, manifest, true}, {PictureName, Picture(), false}}));
    return 0;
}
