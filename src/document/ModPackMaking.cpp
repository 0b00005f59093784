/*
 * Turns the comparison of two sections into a pack. The palettes are loaded first, then the
 * sections are compared, and each difference becomes a palette entry or a graphic of the pack or
 * ends the whole making with an Error. Both palettes stay in use to the end, because fingerprints
 * and the PNG depend on the palette a graphic is shown with.
 */
#include "document/ModPackMaking.h"

#include "document/Bitmaps.h"
#include "document/DocumentPaths.h"
#include "document/PathNames.h"
#include "formats/Error.h"
#include "image/ColourConversion.h"

namespace tessaline {

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw Error(message.toStdString());
}

// Latin-1 gives every byte one character, so no byte of the text can be refused.
QString Latin1(const std::string& raw) {
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

Palette PaletteOf(const SectionContents& section, const QString& name) {
    // Fail does not return, so the dereference below is reached only with a palette present.
    if (!section.Palette)
        Fail(QStringLiteral("No palette! (%1)").arg(name));
    Palette palette;
    palette.LoadPalette(*section.Palette);
    return palette;
}

// Every pixel byte is a palette index, so one pass over all pixels finds the entries in use.
EntryMask EntriesUsedBy(const TTGFX& graphics) {
    EntryMask used;
    for (const TGFX& graphic : graphics)
        for (const std::uint8_t p : graphic.Pixels)
            used.set(p);
    return used;
}

// "Im_ID_512.png" for the first graphic of its ID, "Im_ID_512_1.png" for the second.
QString PictureNameFor(std::uint32_t id, std::size_t occurrence) {
    // ID and occurrence together keep the names apart; the manifest's reader refuses one picture
    // name for two graphics.
    if (occurrence == 0)
        return GraphicPngName(id);
    return QStringLiteral("Im_ID_%1_%2.png").arg(id).arg(occurrence);
}

Fingerprint FingerprintOrFail(const TGFX& graphic, const Palette& palette, const QString& name) {
    const auto print = FingerprintOf(graphic, palette);
    if (!print)
        Fail(QStringLiteral("Graphic ID %1 of \"%2\" does not decode whole, so a mod pack could "
                            "not recognise it")
                 .arg(HexId(graphic.ID), name));
    return *print;
}

} // namespace

ModPack MakeModPack(ByteView originalFile, const SectionContents& original, ByteView modifiedFile,
                    const SectionContents& modified, const QString& originalName,
                    const QString& modifiedName) {
    const Palette before = PaletteOf(original, originalName);
    const Palette after = PaletteOf(modified, modifiedName);
    const SectionComparison comparison =
        CompareSections(originalFile, original, modifiedFile, modified);
    const QString cannot = QStringLiteral("A mod pack carries replaced graphics and palette "
                                          "entries only: ");
    if (!comparison.YtsIdentical)
        Fail(cannot + QStringLiteral("the YTS blocks of \"%1\" and \"%2\" differ")
                          .arg(originalName, modifiedName));

    ModPack pack;
    pack.ToolVersion = DocumentPaths().VersionText;
    const SectionFileKind kind = original.File.Kind;
    // For the other kinds the three fields keep their defaults.
    if (kind == SectionFileKind::FirmwareImage || kind == SectionFileKind::BareContainer) {
        pack.OriginalName = Latin1(original.File.Container.Name);
        pack.OriginalVersion = Latin1(original.File.Container.Version);
        pack.OriginalDate = Latin1(original.File.Container.Date);
    }

    // An entry past the original's last real colour that no graphic used held no colour of its
    // own: the mod added one there.
    const EntryMask used = EntriesUsedBy(original.Graphics);
    for (const PaletteEntryChange& change : comparison.Palette) {
        const auto index = static_cast<std::size_t>(change.Index);
        // All three tests must hold. If the last real colour is at 199, a change at 200 is added
        // when its old value was not transparent and no original graphic used 200, while a change
        // at 150 is in place. On applying, an added colour may go to another entry; one in place
        // may not.
        const bool added = change.Index > before.PaletteTop() && !IsTransparentEntry(change.RawA) &&
                           !used.test(index);
        pack.Entries.push_back({change.Index, change.RawA, change.RawB, added});
    }

    for (const GraphicChange& change : comparison.Graphics) {
        // Past this test both positions are dereferenced, so a kind held by one section only must
        // not get through.
        if (change.Kind == GraphicChangeKind::Added || change.Kind == GraphicChangeKind::Removed)
            Fail(cannot +
                 QStringLiteral("graphic ID %1%2 is only in \"%3\"")
                     .arg(HexId(change.ID),
                          change.Occurrence == 0
                              ? QString()
                              : QStringLiteral(" #%1").arg(change.Occurrence + 1),
                          change.Kind == GraphicChangeKind::Added ? modifiedName : originalName));
        if (change.Kind == GraphicChangeKind::Changed && change.PixelsChanged == 0)
            continue;
        const TGFX& was = original.Graphics.at(*change.PositionA);
        const TGFX& is = modified.Graphics.at(*change.PositionB);
        PackGraphic graphic;
        graphic.ID = change.ID;
        graphic.Occurrence = change.Occurrence;
        graphic.Width = was.Width;
        graphic.Height = was.Height;
        // Each fingerprint is taken with its own section's palette, as PlanModPack takes the
        // document's with the palette it has at that time.
        graphic.Original = FingerprintOrFail(was, before, originalName);
        graphic.NewWidth = is.Width;
        graphic.NewHeight = is.Height;
        graphic.Modified = FingerprintOrFail(is, after, modifiedName);
        graphic.PictureName = PictureNameFor(change.ID, change.Occurrence);
        graphic.Png = MakeGraphicPng(is, after);
        pack.Graphics.push_back(std::move(graphic));
    }
    return pack;
}

} // namespace tessaline
