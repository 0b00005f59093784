// Mod packs: made from an original and its mod, applied to the original, to a later version
// of it whose section moved and whose other graphics and free entries changed, and to versions
// that conflict with it; and every damaged or hostile pack refused with nothing changed.

#include "document/Bitmaps.h"
#include "document/ComparisonText.h"
#include "document/GraphicFingerprint.h"
#include "document/ModPackFile.h"
#include "document/ModPackFiles.h"
#include "document/ModPackManifest.h"
#include "document/PictureImport.h"
#include "document/Session.h"
#include "document/ZipArchive.h"
#include "document/commands/Commands.h"
#include "formats/SectionContainer.h"
#include "image/ColourConversion.h"
#include "image/StreamCompiling.h"
#include "support/TestBytes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// Entry 0 is the transparent grey 3, entries 1 to 99 greys 12 to 208, entries 100 to 255
// repeat entry 99: 99 colours, the free entries from 100 on.
PaletteEntries TailPalette() {
    PaletteEntries palette{};
    palette[0] = Grey(3, 0);
    // Steps of 2 keep the shades apart: entry 1 is 12, entry 5 is 20, entry 99 is 208. The clamp
    // at 99 makes the rest of the table one repeated colour, which is what marks it as free.
    for (std::size_t i = 1; i < 256; ++i)
        palette[i] = Grey(static_cast<std::uint8_t>(10 + 2 * std::min<std::size_t>(i, 99)));
    return palette;
}

// What a later release of the firmware may have changed; the defaults are the original.
struct Upstream {
    // Callers name only the fields they change, and designated initialisers must follow the order
    // of declaration, so moving a field here can break those calls.
    bool dropSecond10 = false;   // graphic 0x10 #2 is gone
    bool redrawB = false;        // graphic 0x11 shows other pixels
    bool resizeB = false;        // graphic 0x11 is 4 x 3
    bool redrawC = false;        // graphic 0x12 shows other pixels, in four new colours
    std::uint32_t entry5 = 0;    // entry 5's stored value, when not 0
    bool paletteFull = false;    // no entry is free
    bool addGraphic = false;     // a graphic 0x13 at the end
    std::uint8_t ytsFill = 0x5A; // the YTS block's entry
    std::size_t before = 256;    // where the section starts in the firmware image
};

// List positions are what the tests index by: 0 is graphic 0x10, 1 is 0x11, 2 is 0x12 and 3 is the
// second 0x10. When both changes to 0x11 are asked for, the new size wins over the redrawing.
Bytes Firmware(const Upstream& upstream = {}) {
    PaletteEntries palette = TailPalette();
    if (upstream.entry5 != 0)
        palette[5] = upstream.entry5;
    // Entries 100 to 103 become greys 230, 232, 234 and 236, and the clamp repeats 236 after them,
    // so the first free entry moves from 100 to 104.
    if (upstream.redrawC)
        for (std::size_t i = 100; i < 256; ++i)
            palette[i] =
                Grey(static_cast<std::uint8_t>(230 + 2 * std::min<std::size_t>(i - 100, 3)));
    // The first component follows the index, so no two of these entries are equal and the table
    // has no repeated tail left to use. This comes after the redrawC step and overrides it.
    if (upstream.paletteFull)
        for (std::size_t i = 100; i < 256; ++i)
            palette[i] = Raw(static_cast<std::uint8_t>(i), 0x40, 0x90, 0xFF);
    TTGFX graphics{
        GraphicFromRows(0x10, {{1, 2, 3, 0}, {4, 5, 6, 0}}),
        upstream.resizeB   ? GraphicFromRows(0x11, {{7, 7, 7, 7}, {8, 9, 8, 8}, {7, 7, 7, 7}})
        : upstream.redrawB ? GraphicFromRows(0x11, {{7, 7, 7}, {8, 8, 8}, {7, 7, 7}})
                           : GraphicFromRows(0x11, {{7, 7, 7}, {8, 9, 8}, {7, 7, 7}}),
        upstream.redrawC ? GraphicFromRows(0x12, {{100, 101, 102, 103, 14}, {14, 13, 12, 11, 10}})
                         : GraphicFromRows(0x12, {{10, 11, 12, 13, 14}, {14, 13, 12, 11, 10}}),
    };
    // The second 0x10 is added after the other three, so leaving it out does not shift positions 0
    // to 2.
    if (!upstream.dropSecond10)
        graphics.push_back(GraphicFromRows(0x10, {{20, 21}, {22, 23}}));
    if (upstream.addGraphic)
        graphics.push_back(GraphicFromRows(0x13, {{1}}));
    return SectionBuilder()
        .graphics(graphics)
        .palette(palette)
        .yts(upstream.ytsFill)
        .firmware(false, upstream.before);
}

// Neither value has three equal bytes, so neither can match one of the greys; a picture showing
// Red needs a new entry.
constexpr DisplayColour Red = 0x0000F0;
constexpr DisplayColour EditedColour = 0x03C801;

DisplayColour Shown(const Document& doc, int entry) {
    return doc.palette().DisplayPalette()[static_cast<std::size_t>(entry)];
}

// The graphic at a list position as it shows: a true-colour picture of its display colours.
QImage Look(const Document& doc, int position) {
    // Comparing looks instead of indices lets a graphic count as equal when its added colour sits
    // in another entry, such as 104 instead of 100.
    return MakeGraphicBitmap(doc.graphics().at(position), doc.palette().DisplayPalette());
}

// The firmware as an output of the document would hold it: its section compiled and written
// over the slot of the firmware it was loaded from.
Bytes Written(Document& doc, ByteView firmware) {
    // The stream has to be rebuilt first, so that the slot is made from the document's present
    // graphics and palette.
    doc.buildCompiledStream();
    return *InsertSlot(firmware, BuildSlot(doc.compiledStream(), false));
}

// A mod made in the editor: graphic 0x11 replaced by a picture with a new colour (added as
// entry 100), graphic 0x10 #2 by a picture of another size, entry 5 given another colour.
struct Mod : Session {
    // Members are initialised in the order they are declared, after the Session base: the bytes
    // must exist before originalPath writes them, and the paths before the constructor body uses
    // them.
    Bytes original = Firmware();
    QString originalPath = write("original.bin", original);
    QString modPath;
    QString packPath = path("mod.tessmod");
    QString added; // the added colour as the report shows it

    // Makes four changes in all: entry 5, the added entry 100 and two graphics. The tests count on
    // that number in texts such as "all 4 applied" and "1 of the 4 changes".
    Mod() {
        load("original.bin");
        const DisplayColour g7 = Shown(doc, 7);
        const DisplayColour g8 = Shown(doc, 8);
        const DisplayColour g9 = Shown(doc, 9);
        // Only the four corners need a new colour. The other five pixels reuse what entries 7, 8
        // and 9 show, so the import adds a single entry.
        doc.importPicture(PictureOf({{Red, g7, Red}, {g8, g9, g8}, {Red, g7, Red}}));
        doc.replaceGraphic(1);
        // The transparent colour fills a third column, which turns the 2 x 2 graphic at position 3
        // into 3 x 2 without adding a colour.
        doc.importPicture(PictureOf({{Shown(doc, 20), Shown(doc, 21), Shown(doc, 0)},
                                     {Shown(doc, 22), Shown(doc, 23), Shown(doc, 0)}}));
        doc.replaceGraphic(3);
        doc.setColour(5, EditedColour);
        // The pack is made by comparing two files, so the edited firmware must be on disk before
        // WriteModPackFile runs.
        modPath = write("mod.bin", Written(doc, original));
        ui.Boxes.clear();
        if (!run([&] { WriteModPackFile(originalPath, modPath, packPath); }))
            throw std::runtime_error("the pack was not written");
        // Entry 5 comes first in the pack and the added entry 100 second. The text is taken from
        // the stored raw value, as the report does, and not from Red itself, in case the
        // conversion to raw changes the colour.
        added = ColourText(RawToDisplay(ReadModPackFile(packPath).Entries.at(1).New));
    }
};

// The document with the pack applied, as File > "Apply Mod Pack…" leaves it.
struct Applied : Session {
    explicit Applied(const Bytes& firmware) {
        write("fw.bin", firmware);
        load("fw.bin");
        // Boxes raised by loading are dropped, so a test's count covers only what applying the
        // pack raises.
        ui.Boxes.clear();
    }
    // False means the pack was refused as unreadable. Conflicts, a cancelled question and a pack
    // of which nothing applies still give true, so the tests have to look at the boxes as well.
    bool apply(const QString& pack) {
        return run([&] { commands::ApplyModPackFrom(doc, ui, pack); });
    }
};

TEST(ModPack, HoldsWhatTheModChangedAndReadsBack) {
    const Mod mod;
    const ModPack pack = ReadModPackFile(mod.packPath);
    EXPECT_EQ(pack.FormatVersion, 1);
    EXPECT_EQ(pack.ToolVersion, "0.6");
    EXPECT_EQ(pack.OriginalName, "Tessaline");
    EXPECT_EQ(pack.OriginalVersion, "0.0.0");
    ASSERT_EQ(pack.Entries.size(), 2u);
    EXPECT_EQ(pack.Entries[0].Index, 5);
    EXPECT_FALSE(pack.Entries[0].Added);
    EXPECT_EQ(pack.Entries[0].Original, TailPalette()[5]);
    // The expected raw value depends on the entry's old raw value as well as on the display
    // colour, so both go into the conversion.
    EXPECT_EQ(pack.Entries[0].New, DisplayToRaw(EditedColour, TailPalette()[5]));
    EXPECT_EQ(pack.Entries[1].Index, 100);
    EXPECT_TRUE(pack.Entries[1].Added);
    // Graphic 0x10 #1 also looks different in the mod, because its second row uses entry 5. Its
    // indices did not change, so the palette entry alone carries that and the graphic is not
    // listed.
    ASSERT_EQ(pack.Graphics.size(), 2u);
    EXPECT_EQ(pack.Graphics[0].ID, 0x10u);
    // Occurrences count from 0 here, while the report counts from 1: this one is shown as "#2".
    // The pack puts it before 0x11 although it comes later in the graphics list.
    EXPECT_EQ(pack.Graphics[0].Occurrence, 1u);
    EXPECT_EQ(pack.Graphics[0].Width, 2);
    EXPECT_EQ(pack.Graphics[0].NewWidth, 3);
    // File names carry the ID in decimal, 0x10 as 16, followed here by the occurrence 1.
    EXPECT_EQ(pack.Graphics[0].PictureName, "Im_ID_16_1.png");
    EXPECT_EQ(pack.Graphics[1].ID, 0x11u);
    EXPECT_EQ(pack.Graphics[1].PictureName, "Im_ID_17.png");
    EXPECT_EQ(pack.Graphics[1].Picture.size(), QSize(3, 3));
    // The same mod gives the same bytes.
    const Bytes again = mod.read("mod.tessmod");
    // A second, independent session builds the pack anew, so equal bytes mean that nothing like
    // the time of writing or the folder's path may enter the archive.
    Mod second;
    EXPECT_TRUE(second.read("mod.tessmod") == again);
}

TEST(ModPack, AppliedToItsOwnOriginalGivesTheModBack) {
    const Mod mod;
    Applied s(mod.original);
    ASSERT_TRUE(s.apply(mod.packPath));
    // Comparing the whole firmware byte for byte also covers the place of the added colour, which
    // must be entry 100 again.
    EXPECT_TRUE(Written(s.doc, mod.original) == mod.read("mod.bin"));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::Information);
    const auto hex = [](std::uint32_t raw) { return QString::number(raw, 16).toUpper(); };
    // The numbers in brackets are list positions counted from 1: position 3 gives 004 and position
    // 1 gives 002. Changes are listed with palette entries first, then graphics in the pack's
    // order.
    const QStringList report{
        "Applied \"mod.tessmod\":",
        "",
        "applied   entry 5: raw " + hex(TailPalette()[5]) + " -> " +
            hex(DisplayToRaw(EditedColour, TailPalette()[5])),
        "applied   added colour " + mod.added + " (entry 100 in the pack): entry 100, raw " +
            hex(s.doc.palette().RawPalette()[100]),
        "applied   graphic ID 00000010 #2 (004): 2 x 2 -> 3 x 2",
        "applied   graphic ID 00000011 (002): 3 x 3",
        "result: all 4 applied",
    };
    EXPECT_EQ(s.ui.Boxes[0].Text, report.join('\n'));

    // One undo step takes it all back; applying again finds everything there.
    ASSERT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(s.doc.undoStack().undoText(), "Apply Mod Pack");
    s.doc.undoStack().undo();
    EXPECT_TRUE(Written(s.doc, mod.original) == mod.original);
    s.doc.undoStack().redo();
    s.ui.Boxes.clear();
    ASSERT_TRUE(s.apply(mod.packPath));
    // The added colour must be recognised as present too; adding it once more would give another
    // count and a second undo step.
    EXPECT_TRUE(s.ui.Boxes.at(0).Text.endsWith("result: all 4 already there"));
    EXPECT_EQ(s.doc.undoStack().count(), 1) << "nothing changed: no step";
}

TEST(ModPack, CarriesOverToAVersionWithTheSectionMovedAndOtherChangesUpstream) {
    const Mod mod;
    // A session holding the mod itself serves as the reference for how colours and graphics should
    // look.
    Applied modded(mod.read("mod.bin"));
    // The section starts at 4096 instead of 256, so the pack cannot depend on where the section
    // lies in the file.
    const Bytes next = Firmware({.redrawC = true, .before = 4096});
    Applied s(next);
    // Taken before the pack is applied, to show later that the graphic redrawn upstream was left
    // alone.
    const QImage upstreamC = Look(s.doc, 2);
    ASSERT_TRUE(s.apply(mod.packPath));

    // The mod's colours, the added one in the first entry this version has free.
    EXPECT_EQ(s.doc.palette().RawPalette()[5], modded.doc.palette().RawPalette()[5]);
    // The same raw colour sits in entry 104 here and in entry 100 in the mod, because this version
    // uses 100 to 103 for its own greys.
    EXPECT_EQ(s.doc.palette().RawPalette()[104], modded.doc.palette().RawPalette()[100]);
    for (std::size_t i = 100; i < 104; ++i)
        EXPECT_EQ(s.doc.palette().RawPalette()[i],
                  Grey(static_cast<std::uint8_t>(230 + 2 * (i - 100))));
    // The mod's graphics show as they did in the mod; the one changed upstream stays so.
    EXPECT_EQ(Look(s.doc, 1), Look(modded.doc, 1));
    EXPECT_EQ(Look(s.doc, 3), Look(modded.doc, 3));
    // The corner pixel was 100 in the mod, so its index had to be rewritten to the entry the
    // colour received here.
    EXPECT_EQ(s.doc.graphics().at(1).Pixels[0], 104);
    EXPECT_EQ(Look(s.doc, 2), upstreamC);
    // This graphic is not in the pack; it gets the mod's look only through entry 5.
    EXPECT_EQ(Look(s.doc, 0), Look(modded.doc, 0));
    EXPECT_TRUE(s.ui.Boxes.at(0).Text.contains("applied   added colour " + mod.added +
                                               " (entry 100 in the pack): entry 104, raw "));
    // The written firmware keeps its section where it is.
    const Bytes written = Written(s.doc, next);
    EXPECT_EQ(written.size(), next.size());
    EXPECT_TRUE(std::equal(next.begin(), next.begin() + 4096, written.begin()));
}

// Each case changes one thing upstream so that exactly one of the four changes conflicts. No
// answer is scripted for the question, which therefore counts as Cancel.
TEST(ModPack, EachConflictIsListedAndCancelChangesNothing) {
    const Mod mod;
    const QString entry5 = QString::number(TailPalette()[5], 16).toUpper();
    // The text for entry 5 shows how raw values are printed: Grey(77) appears as FF80804D, with 77
    // as 4D in the last byte. With no entry free, only the added colour is a conflict; the graphic
    // that uses it is not counted.
    const struct {
        const char* name;
        Upstream upstream;
        QString line;
    } cases[] = {
        {"gone", {.dropSecond10 = true}, "conflict  graphic ID 00000010 #2: gone"},
        {"changed upstream",
         {.redrawB = true},
         "conflict  graphic ID 00000011 (002): changed upstream (another fingerprint)"},
        {"size changed",
         {.resizeB = true},
         "conflict  graphic ID 00000011 (002): its size changed (3 x 3 in the original, 4 x 3 "
         "here)"},
        {"entry changed upstream",
         {.entry5 = Grey(77)},
         "conflict  entry 5: changed upstream (raw " + entry5 + " in the original, FF80804D here)"},
        {"no entry free",
         {.paletteFull = true},
         "conflict  added colour " + mod.added + " (entry 100 in the pack): no free entry is left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Applied s(Firmware(c.upstream));
        const Palette::State colours = s.doc.palette().state();
        // A copy of the graphics, taken before the pack is applied, to compare with the document
        // afterwards.
        const TTGFX graphics(s.doc.graphics().all().begin(), s.doc.graphics().all().end());
        ASSERT_TRUE(s.apply(mod.packPath));
        ASSERT_EQ(s.ui.Boxes.size(), 1u);
        EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::ApplyOthers);
        EXPECT_TRUE(s.ui.Boxes[0].Text.startsWith(
            "1 of the 4 changes of \"mod.tessmod\" conflicts with the loaded section:\n\n"));
        // Splitting the text first demands a whole line equal to the expected one, so extra words
        // at either end would fail.
        EXPECT_TRUE(s.ui.Boxes[0].Text.split('\n').contains(c.line))
            << s.ui.Boxes[0].Text.toStdString();
        EXPECT_EQ(s.doc.palette().state(), colours);
        EXPECT_TRUE(std::ranges::equal(s.doc.graphics().all(), graphics));
        EXPECT_EQ(s.doc.undoStack().count(), 0);
    }
}

TEST(ModPack, ApplyTheOthersLeavesTheConflictAsItIs) {
    const Mod mod;
    Applied s(Firmware({.redrawB = true}));
    const TGFX upstreamB = s.doc.graphics().at(1);
    // Scripts the answer that applies whatever does not conflict.
    s.ui.ApplyOthersAnswers = {true};
    ASSERT_TRUE(s.apply(mod.packPath));
    EXPECT_EQ(s.doc.graphics().at(1), upstreamB);
    EXPECT_EQ(s.doc.graphics().at(3).Width, 3);
    EXPECT_EQ(s.doc.palette().RawPalette()[5], DisplayToRaw(EditedColour, TailPalette()[5]));
    ASSERT_EQ(s.ui.Boxes.size(), 2u);
    // The three are entry 5, the added colour and graphic 0x10 #2. The colour is applied although
    // the graphic that needed it is the one skipped.
    EXPECT_TRUE(s.ui.Boxes[1].Text.endsWith("result: 3 applied, 1 conflict skipped"));
    EXPECT_EQ(s.doc.undoStack().count(), 1);
}

// A pack applied while "Load Graphic" has a picture staged leaves it staged; a graphic whose
// colour finds no free entry tells the palette's overflow once, before the report.
TEST(ModPack, TheStagedImportStaysAndAnOverflowIsToldOnce) {
    const Mod mod;
    Applied s(Firmware({.paletteFull = true}));
    const TGFX upstreamB = s.doc.graphics().at(1);
    // Both colours are already in the palette, so staging this picture needs no free entry and the
    // overflow can only come from the pack.
    s.doc.importPicture(PictureOf({{Shown(s.doc, 30), Shown(s.doc, 31)}}));
    const StagedImport staged = s.doc.staged();
    ASSERT_TRUE(s.doc.view().isEnabled(Control::ReplaceGraphic));
    s.ui.Boxes.clear();
    s.ui.ApplyOthersAnswers = {true};
    ASSERT_TRUE(s.apply(mod.packPath));
    // In order: the question about the conflict, the overflow and the report. Four red corners
    // miss a free entry, yet the overflow is told once.
    ASSERT_EQ(s.ui.Boxes.size(), 3u);
    EXPECT_EQ(s.ui.Boxes[1], (Box{BoxKind::Error, PaletteOverflowMessage()}));
    EXPECT_TRUE(s.ui.Boxes[2].Text.endsWith("result: 3 applied, 1 conflict skipped"));
    EXPECT_EQ(s.doc.staged(), staged);
    EXPECT_TRUE(s.doc.view().isEnabled(Control::ReplaceGraphic));
    // The red corners took another entry; the pixels that still show entries 7, 8 and 9 keep them.
    const TGFX& b = s.doc.graphics().at(1);
    EXPECT_NE(b, upstreamB);
    EXPECT_NE(b.Pixels[0], 7);
    // Rows of 3 are padded to 4 bytes, so index 1 is the top middle pixel while 4 and 5 begin the
    // second row, where the mod shows entries 8 and 9.
    EXPECT_EQ((Bytes{b.Pixels[1], b.Pixels[4], b.Pixels[5]}), (Bytes{7, 8, 9}));
}

TEST(ModPack, APackWithNothingThatAppliesIsAnError) {
    const Mod mod;
    // One upstream change for each of the pack's four changes. With nothing left to apply there is
    // no question to ask, only an error box.
    Applied s(
        Firmware({.dropSecond10 = true, .redrawB = true, .entry5 = Grey(77), .paletteFull = true}));
    ASSERT_TRUE(s.apply(mod.packPath));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::Error);
    EXPECT_TRUE(s.ui.Boxes[0].Text.startsWith(
        "No change of \"mod.tessmod\" applies to the loaded section:\n\n"));
    EXPECT_TRUE(s.ui.Boxes[0].Text.endsWith("result: 4 conflicts, nothing applied"));
}

TEST(ModPack, AModThatAddsAGraphicOrChangesTheYtsBlockMakesNoPack) {
    Session s;
    const QString original = s.write("original.bin", Firmware());
    const struct {
        const char* name;
        Bytes modified;
        QString message;
    } cases[] = {
        {"added graphic", Firmware({.addGraphic = true}),
         "A mod pack carries replaced graphics and palette entries only: graphic ID 00000013 is "
         "only in \"modified.bin\""},
        {"other YTS block", Firmware({.ytsFill = 0x33}),
         "A mod pack carries replaced graphics and palette entries only: the YTS blocks of "
         "\"original.bin\" and \"modified.bin\" differ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString modified = s.write("modified.bin", c.modified);
        s.ui.Boxes.clear();
        // The refusal must come before any output is left behind, which the check for out.tessmod
        // confirms.
        EXPECT_FALSE(s.run([&] { WriteModPackFile(original, modified, s.path("out.tessmod")); }));
        ASSERT_EQ(s.ui.Boxes.size(), 1u);
        EXPECT_TRUE(s.ui.Boxes[0].Text.startsWith(c.message)) << s.ui.Boxes[0].Text.toStdString();
        EXPECT_FALSE(s.exists("out.tessmod"));
    }
}

// --- Damaged and hostile packs ---------------------------------------------------------------

Bytes Png(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Zip(const std::vector<ZipEntry>& entries) {
    return WriteZipArchive(entries);
}

ZipEntry Text(const char* name, const std::string& text) {
    return {name, Bytes(text.begin(), text.end()), true};
}

// The manifest of one graphic, 0x11 #1, whose picture is Im_ID_17.png of 3 x 3.
std::string OneGraphicManifest(int version = 1) {
    // Has the right form, 64 hexadecimal digits, so reading gets past it to the fault under test.
    const std::string print(64, 'a');
    return R"({"format": "tessaline-mod-pack", "version": )" + std::to_string(version) +
           R"(, "toolVersion": "0.6",
  "original": {"name": "", "version": "", "date": ""}, "palette": [],
  "graphics": [{"id": 17, "occurrence": 0,
    "original": {"width": 3, "height": 3, "fingerprint": ")" +
           print + R"("},
    "new": {"width": 3, "height": 3, "fingerprint": ")" +
           print + R"(", "picture": "Im_ID_17.png"}}]})";
}

// An end of directory, in its zip64 form, that states 100001 entries, and nothing else.
Bytes StatesTooManyEntries() {
    Bytes zip64End = FromText("PK\x06\x06");
    // Counts the bytes after this size field: 4 for the versions, 8 for the two disk numbers and
    // 32 for the eight words below, 44 together.
    AppendLE32(zip64End, 44);
    AppendLE32(zip64End, 0);
    AppendLE32(zip64End, 45 | 45 << 16);
    AppendLE32(zip64End, 0);
    AppendLE32(zip64End, 0);
    // These are 64-bit numbers written low word first: the entry count twice, then the directory's
    // size and offset as 0. 100001 is one above the limit named in the refusal.
    for (const std::uint32_t word : {100001u, 0u, 100001u, 0u, 0u, 0u, 0u, 0u})
        AppendLE32(zip64End, word);
    Bytes locator = FromText("PK\x06\x07");
    // The offset in the locator is 0 because the zip64 record starts the file, so the three parts
    // must be joined in the order used below.
    for (const std::uint32_t word : {0u, 0u, 0u, 1u})
        AppendLE32(locator, word);
    Bytes end = FromText("PK\x05\x06");
    // Fields filled with ones tell a reader to take the real values from the zip64 record.
    for (const std::uint32_t word : {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu})
        AppendLE32(end, word);
    AppendLE16(end, 0);
    return Concat(Concat(zip64End, locator), end);
}

// A zip whose entry states 2 bytes, in its local header and in the directory, but inflates to
// many megabytes.
Bytes LyingAboutItsSize(const Bytes& zip) {
    Bytes lying = zip;
    // Overwrites the 32-bit uncompressed size with 2, low byte first, wherever the signature is
    // found. The field lies 22 bytes into a local header and 24 into a directory entry; both are
    // changed so that the two still agree with each other.
    const auto patch = [&](const char* signature, std::size_t field) {
        for (std::size_t k = 0; k + 4 <= lying.size(); ++k)
            if (std::equal(signature, signature + 4,
                           lying.begin() + static_cast<std::ptrdiff_t>(k)))
                for (std::size_t b = 0; b < 4; ++b)
                    lying[k + field + b] = b == 0 ? 2 : 0;
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    return lying;
}

TEST(ModPack, ADamagedOrHostilePackIsRefusedWithNothingChanged) {
    const Mod mod;
    const Bytes good = mod.read("mod.tessmod");
    // Has the size the one-graphic manifest states, so in the newer-format case the version is the
    // only fault.
    const Bytes png = Png(3, 3);
    // 16 MiB of spaces between braces: still well-formed JSON that compresses to very little, but
    // four times the 4 MiB allowed for the manifest.
    const std::string bomb = "{" + std::string(16u << 20, ' ') + "}";
    const struct {
        const char* name;
        Bytes pack;
        // Left empty where only the refusal matters and not its wording, as for the two cut packs.
        std::string reason;
    } cases[] = {
        {"truncated",
         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), ""},
        {"cut before its end", Bytes(good.begin(), good.end() - 10), ""},
        {"not a zip", FromText("just some text, no archive"), ""},
        {"zip bomb", Zip({Text("manifest.json", bomb)}), "manifest.json: it holds more than 4 MiB"},
        {"zip bomb lying about its size", LyingAboutItsSize(Zip({Text("manifest.json", bomb)})),
         "manifest.json: "},
        {"path", Zip({Text("manifest.json", "{}"), {"../evil.png", png, false}}),
         "the entry \"../evil.png\" has a path: a pack holds its files side by side"},
        {"folder", Zip({Text("pictures/Im_ID_17.png", "x"), Text("manifest.json", "{}")}),
         "the entry \"pictures/Im_ID_17.png\" has a path: a pack holds its files side by side"},
        {"backslash", Zip({Text("manifest.json", "{}"), Text("..\\evil.png", "x")}),
         "the entry \"..\\x5Cevil.png\" has a path: a pack holds its files side by side"},
        {"too many entries", StatesTooManyEntries(), "it states more than 100000 entries"},
        {"no manifest", Zip({{"Im_ID_17.png", png, false}}), "it holds no manifest.json"},
        {"picture missing", Zip({Text("manifest.json", OneGraphicManifest())}),
         "manifest.json names the picture \"Im_ID_17.png\", which the pack does not hold"},
        {"picture not a PNG",
         Zip({Text("manifest.json", OneGraphicManifest()),
              Text("Im_ID_17.png", "no PNG, only these words")}),
         "the picture \"Im_ID_17.png\": Not a PNG file"},
        {"picture of another size",
         Zip({Text("manifest.json", OneGraphicManifest()), {"Im_ID_17.png", Png(4, 4), false}}),
         "the picture \"Im_ID_17.png\": it is 4 x 4, not 3 x 3"},
        {"newer format",
         Zip({Text("manifest.json", OneGraphicManifest(2)), {"Im_ID_17.png", png, false}}),
         "manifest.json: the pack is of format version 2, this program reads up to version 1: a "
         "newer program wrote it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Applied s(Firmware());
        const Palette::State colours = s.doc.palette().state();
        const QString name = QString(c.name) + ".tessmod";
        EXPECT_FALSE(s.apply(s.write(name, c.pack)));
        ASSERT_EQ(s.ui.Boxes.size(), 1u);
        EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::Error);
        const QString prefix = "Cannot read the mod pack \"" + name + "\": ";
        EXPECT_TRUE(s.ui.Boxes[0].Text.startsWith(prefix + QString::fromStdString(c.reason)))
            << s.ui.Boxes[0].Text.toStdString();
        // With an empty reason the check above passes on the prefix alone, so this one makes sure
        // that some reason follows it.
        EXPECT_GT(s.ui.Boxes[0].Text.size(), prefix.size());
        EXPECT_EQ(s.doc.palette().state(), colours);
        EXPECT_EQ(s.doc.undoStack().count(), 0);
    }
}

TEST(ModPack, AManifestFaultIsNamedByItsPlace) {
    const std::string print(64, 'a');
    // Keeps the rest of the manifest valid, so that the fault in the given palette or graphics is
    // the one reported.
    const auto manifest = [&](const std::string& palette, const std::string& graphics) {
        return QByteArray::fromStdString(
            R"({"format": "tessaline-mod-pack", "version": 1, "toolVersion": "0.6",
                "original": {"name": "", "version": "", "date": ""},
                "palette": )" +
            palette + R"(, "graphics": )" + graphics + "}");
    };
    const std::string graphic = R"({"id": 17, "occurrence": 0,
        "original": {"width": 3, "height": 3, "fingerprint": ")" +
                                print + R"("},
        "new": {"width": 3, "height": 3, "fingerprint": ")" +
                                print + R"(", "picture": "PICTURE"}})";
    // The search is case-sensitive and so skips the key "picture" and finds only the placeholder,
    // whose 7 characters are replaced.
    const auto named = [&](const std::string& picture) {
        std::string item = graphic;
        item.replace(item.find("PICTURE"), 7, picture);
        return item;
    };
    const struct {
        const char* name;
        // In the "no fingerprint" case the replacement hits both fingerprints, and the message
        // names the first. The graphic listed twice has two different picture names, so only its
        // ID and occurrence repeat.
        QByteArray json;
        const char* message;
    } cases[] = {
        {"index out of range",
         manifest(R"([{"index": 256, "original": 1, "new": 2, "added": false}])", "[]"),
         "palette[0].index: not a whole number from 0 to 255"},
        {"entry twice",
         manifest(R"([{"index": 3, "original": 1, "new": 2, "added": false},
                      {"index": 3, "original": 1, "new": 2, "added": false}])",
                  "[]"),
         "palette[1].index: entry 3 is listed twice"},
        {"no fingerprint", manifest("[]", "[" + named("a.png") + "]").replace(print.c_str(), "xyz"),
         "graphics[0].original.fingerprint: not 64 hexadecimal digits"},
        {"picture with a path", manifest("[]", "[" + named("../a.png") + "]"),
         "graphics[0].new.picture: not a PNG name of letters, digits, \".\", \"_\" and \"-\""},
        {"graphic twice", manifest("[]", "[" + named("a.png") + "," + named("b.png") + "]"),
         "graphics[1].id: graphic ID 17, occurrence 0, is listed twice"},
        {"not a manifest", R"({"format": "something else"})", "not the manifest of a mod pack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadModPackManifest(c.json);
            // Reached only if the faulty manifest was accepted.
            ADD_FAILURE() << "read";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// --- Fingerprints ----------------------------------------------------------------------------

TEST(GraphicFingerprint, IsWhatTheGraphicShowsWhateverItsIndices) {
    Palette palette;
    palette.LoadPalette(TailPalette());
    const TGFX graphic = GraphicFromRows(1, {{1, 2}, {0, 1}});
    // Width and height, then R, G, B and flag of each visible pixel: the fill is left out.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Adds four bytes for a pixel: three from the display colour and the flag from the top byte of
    // the raw entry.
    const auto pixel = [&](std::uint8_t entry) {
        const DisplayColour c = palette.DisplayPalette()[entry];
        const char bytes[4] = {static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)),
                               static_cast<char>(BlueOf(c)),
                               static_cast<char>(palette.RawPalette()[entry] >> 24)};
        hash.addData(QByteArrayView(bytes, 4));
    };
    // Width 2 and height 2 as 16-bit numbers, low byte first. The length is given because the
    // literal contains zero bytes, which would otherwise end it early.
    hash.addData(QByteArrayView("\x02\x00\x02\x00", 4));
    for (const std::uint8_t entry : {1, 2, 0, 1})
        pixel(entry);
    const auto print = FingerprintOf(graphic, palette);
    ASSERT_TRUE(print);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(print->data()), 32), hash.result());
    // Writing the fingerprint as text and reading it back must lose nothing, since the manifest
    // stores it as text.
    EXPECT_EQ(FingerprintFromText(FingerprintText(*print)), print);

    // Entry 150 shows what entry 99 shows: the same picture through other indices.
    TGFX sameLook = GraphicFromRows(1, {{99, 150}});
    EXPECT_EQ(FingerprintOf(sameLook, palette),
              FingerprintOf(GraphicFromRows(1, {{150, 99}}), palette));
    TGFX otherFill = sameLook;
    // The picture is 2 wide in a row of 4 bytes, so index 2 is fill and must not count.
    otherFill.Pixels[2] = 7;
    EXPECT_EQ(FingerprintOf(otherFill, palette), FingerprintOf(sameLook, palette));
    // Another size, or a pixel that only its flag tells apart, is another picture.
    EXPECT_NE(FingerprintOf(GraphicFromRows(1, {{99}, {150}}), palette),
              FingerprintOf(sameLook, palette));
    PaletteEntries seeThrough = TailPalette();
    // Clears only the flag byte and keeps the colour, so entry 150 differs from entry 99 by
    // nothing else.
    seeThrough[150] = seeThrough[99] & 0x00FFFFFF;
    Palette other;
    other.LoadPalette(seeThrough);
    EXPECT_NE(FingerprintOf(sameLook, other), FingerprintOf(sameLook, palette));
    // A graphic whose code did not decode whole has none.
    TGFX cut = graphic;
    // A 2 x 2 graphic needs two rows of 4 bytes; with 5 bytes the second row is incomplete, and
    // the result is empty instead of a hash of part of the picture.
    cut.Pixels.resize(5);
    EXPECT_FALSE(FingerprintOf(cut, palette));
}

} // namespace
} // namespace tessaline::testing
