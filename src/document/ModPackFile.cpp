#include "document/ModPackFile.h"

#include "document/FileAccess.h"
#include "document/ModPackManifest.h"
#include "document/PictureFiles.h"
#include "document/ZipArchive.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

#include <algorithm>
#include <set>
#include <string>

namespace tessaline {

namespace {

[[noreturn]] void Fail(const std::string& reason) {
    throw Error(reason);
}

// An entry's name as a message quotes it: bytes outside printable ASCII as \xNN, so that a
// hostile name can neither hide nor drive a terminal.
std::string Quoted(const std::string& name) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string shown = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += Digits[byte >> 4];
            shown += Digits[byte & 0x0F];
        }
    }
    return shown + "\"";
}

// The pack's files lie side by side. A name that reaches into a folder (a separator of
// either kind, a drive, a parent) is never the writer's, and is refused however the pack is
// then used: an unzip tool would write it somewhere else.
bool HasPath(const std::string& name) {
    return name.find_first_of("/\\:") != std::string::npos || name == "." || name == ".." ||
           name.empty();
}

// Read within the pack's budget: no entry past its own limit, and all together within
// MaxPackReadBytes.
class BudgetedReader {
public:
    explicit BudgetedReader(const ZipArchiveReader& archive) : archive_(archive) {}

    Bytes read(std::size_t index, std::size_t limit) {
        const std::size_t left = MaxPackReadBytes - spent_;
        Bytes bytes;
        try {
            bytes = archive_.read(index, std::min(limit, left));
        } catch (const ZipEntryTooLarge&) {
            if (left < limit)
                Fail("its entries hold more than " + SizeText(MaxPackReadBytes) + " in all");
            throw;
        }
        spent_ += bytes.size();
        return bytes;
    }

private:
    const ZipArchiveReader& archive_;
    std::size_t spent_ = 0;
};

} // namespace

Bytes EncodeModPack(const ModPack& pack) {
    std::vector<ZipEntry> entries;
    const QByteArray manifest = ModPackManifestJson(pack);
    entries.push_back({ModPackManifestName, Bytes(manifest.begin(), manifest.end()), true});
    // PNGs are compressed already.
    for (const PackGraphic& graphic : pack.Graphics)
        entries.push_back({graphic.PictureName.toStdString(), graphic.Png, false});
    return WriteZipArchive(entries);
}

ModPack DecodeModPack(ByteView bytes) {
    const ZipArchiveReader archive(bytes, MaxModPackEntries);
    std::set<std::string> names;
    for (std::size_t k = 0; k < archive.count(); ++k) {
        const std::string& name = archive.name(k);
        if (HasPath(name))
            Fail("the entry " + Quoted(name) + " has a path: a pack holds its files side by side");
        if (!names.insert(name).second)
            Fail("it holds two entries named " + Quoted(name));
    }
    const auto manifestAt = archive.find(ModPackManifestName);
    if (!manifestAt)
        Fail(std::string("it holds no ") + ModPackManifestName);

    BudgetedReader reader(archive);
    ModPack pack;
    try {
        const Bytes json = reader.read(*manifestAt, MaxManifestBytes);
        pack = ReadModPackManifest(QByteArray(reinterpret_cast<const char*>(json.data()),
                                              static_cast<qsizetype>(json.size())));
    } catch (const Error& error) {
        Fail(std::string(ModPackManifestName) + ": " + error.what());
    }

    std::size_t pixels = 0;
    for (const PackGraphic& graphic : pack.Graphics) {
        pixels += std::size_t{graphic.NewWidth} * graphic.NewHeight;
        if (pixels > MaxPackPixels)
            Fail("its pictures hold more than " + std::to_string(MaxPackPixels) + " pixels in all");
    }
    for (PackGraphic& graphic : pack.Graphics) {
        const std::string name = graphic.PictureName.toStdString();
        const auto at = archive.find(name);
        if (!at)
            Fail(std::string(ModPackManifestName) + " names the picture " + Quoted(name) +
                 ", which the pack does not hold");
        try {
            const Bytes png = reader.read(*at, MaxPackPictureBytes);
            graphic.Picture = ReadPngBytes(png, graphic.NewWidth, graphic.NewHeight);
        } catch (const Error& error) {
            Fail("the picture " + Quoted(name) + ": " + error.what());
        }
    }
    return pack;
}

} // namespace tessaline
