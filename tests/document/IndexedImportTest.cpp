// Palette pictures that match the loaded palette come back index for index; every other
// picture is still matched by colour.

#include "document/Bitmaps.h"
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "image/ColourConversion.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// Grey i at entry i, with two kinds of twin: entry 9 shows entry 8's colour, and entry 12
// is an opaque entry of the colour of the transparent entry 7.
PaletteEntries TwinPalette() {
    PaletteEntries palette = OneFreeEntry();
    palette[9] = palette[8];
    palette[12] = palette[7] | 0xFF000000u;
    return palette;
}

// Indices that only a reading by index keeps: by colour, 9 becomes 8 and 12 becomes 7.
const std::vector<std::vector<std::uint8_t>> Rows{{9, 7, 12, 3, 9}, {0, 12, 7, 8, 1}};
const Bytes ByIndex{9, 7, 12, 3, 9, 0, 0, 0, 0, 12, 7, 8, 1, 0, 0, 0};
const Bytes ByColour{8, 7, 7, 3, 8, 0, 0, 0, 0, 7, 7, 8, 1, 0, 0, 0};
const Bytes SeeThroughZero{8, 7, 7, 3, 8, 0, 0, 0, 7, 7, 7, 8, 1, 0, 0, 0};
// Qt shows a pixel outside the table as see-through black: in a table with alpha, such a
// pixel takes the see-through entry 7.
const Bytes OutsideByColour{8, 7, 7, 3, 8, 0, 0, 0, 0, 7, 7, 8, 1, 0, 0, 0};

// A palette picture as an outside editor leaves one: the first tableSize display colours of
// the palette, the transparent entries with alpha 0.
QImage IndexedPicture(const Palette& palette, int tableSize) {
    QImage picture(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()),
                   QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < tableSize; ++i) {
        const DisplayColour colour = palette.DisplayPalette()[static_cast<std::size_t>(i)];
        const bool transparent =
            IsTransparentEntry(palette.RawPalette()[static_cast<std::size_t>(i)]);
        table << qRgba(RedOf(colour), GreenOf(colour), BlueOf(colour), transparent ? 0 : 255);
    }
    picture.setColorTable(table);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, Rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    return picture;
}

struct Loaded : Session {
    Loaded() {
        write("fw.bin",
              SectionBuilder().filled(300, 5, 2, 1).palette(TwinPalette()).firmware(true));
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
        ui.Boxes.clear();
    }
};

TEST(IndexedImport, MatchingPalettePicturesKeepTheirIndicesAndAddNoColour) {
    const struct {
        const char* name;
        std::function<QImage(const Palette&)> picture;
        const char* format; // saved and read back through Qt; in memory when null
        const Bytes& pixels;
    } cases[] = {
        {"palette PNG, whole table", [](const Palette& p) { return IndexedPicture(p, 256); }, "PNG",
         ByIndex},
        {"8-bit BMP, alpha lost", [](const Palette& p) { return IndexedPicture(p, 256); }, "BMP",
         ByIndex},
        {"4-bit PNG of 16 entries", [](const Palette& p) { return IndexedPicture(p, 16); }, "PNG",
         ByIndex},
        {"transparent entry of any colour with alpha 0",
         [](const Palette& p) {
             QImage picture = IndexedPicture(p, 256);
             picture.setColor(7, qRgba(1, 2, 3, 0));
             return picture;
         },
         "PNG", ByIndex},
        {"one table colour differs",
         [](const Palette& p) {
             QImage picture = IndexedPicture(p, 256);
             picture.setColor(200, qRgb(1, 2, 3));
             return picture;
         },
         "PNG", ByColour},
        {"see-through where the entry is opaque",
         [](const Palette& p) {
             QImage picture = IndexedPicture(p, 256);
             picture.setColor(100, qRgba(1, 2, 3, 0));
             return picture;
         },
         nullptr, ByColour},
        // An editor that saved the see-through pixels as index 0, whose entry is opaque: not
        // by index, and those pixels take the see-through entry 7.
        {"alpha 0 on an opaque entry",
         [](const Palette& p) {
             QImage picture = IndexedPicture(p, 256);
             picture.setColor(0, qRgba(0, 0, 0, 0));
             return picture;
         },
         "PNG", SeeThroughZero},
        {"an alpha that is neither 0 nor 255",
         [](const Palette& p) {
             QImage picture = IndexedPicture(p, 256);
             picture.setColor(3, qRgba(3, 3, 3, 128));
             return picture;
         },
         "PNG", ByColour},
        {"a pixel outside the table",
         [](const Palette& p) {
             QImage picture = IndexedPicture(p, 16);
             picture.setColorCount(12);
             return picture;
         },
         nullptr, OutsideByColour},
        {"true colour",
         [](const Palette& p) {
             return IndexedPicture(p, 256).convertToFormat(QImage::Format_RGB32);
         },
         "PNG", ByColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded s;
        const Palette::State before = s.doc.palette().state();
        const QImage picture = c.picture(s.doc.palette());
        const int steps = s.doc.undoStack().count();
        if (c.format) {
            const QString path = s.writePicture(QStringLiteral("p.") + c.format, picture, c.format);
            ASSERT_EQ(QImage(path).format() == QImage::Format_Indexed8,
                      picture.format() == QImage::Format_Indexed8);
            ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, path); }));
        } else {
            ASSERT_TRUE(s.run([&] { s.doc.importPicture(picture); }));
        }
        EXPECT_EQ(s.doc.staged().Graphic.Pixels, c.pixels);
        EXPECT_EQ(s.doc.staged().Graphic.Width, 5);
        EXPECT_EQ(s.doc.staged().Graphic.PixelCount, 16u);
        EXPECT_EQ(s.doc.undoStack().count(), steps + 1);
        if (&c.pixels == &ByIndex) {
            EXPECT_EQ(s.doc.palette().state(), before);
        }
        EXPECT_TRUE(s.ui.Boxes.empty());

        commands::ReplaceGraphic(s.doc, s.ui);
        EXPECT_EQ(s.doc.graphics().at(0).Pixels, c.pixels);
        EXPECT_EQ(s.doc.graphics().at(0).ID, 300u);
    }
}

// The README's palette workflow: the pictures were exported, then a palette file changed an
// entry. Each table entry still matches its entry as loaded, so the indices stand, and so does
// the new colour.
TEST(IndexedImport, APaletteChangedSinceTheLoadKeepsThePictureByIndex) {
    Loaded s;
    const QImage picture = IndexedPicture(s.doc.palette(), 256);
    std::vector<DisplayColour> colours(s.doc.palette().DisplayPalette().begin(),
                                       s.doc.palette().DisplayPalette().begin() + 10);
    colours[9] = MakeDisplayColour(200, 0, 0);
    s.doc.importPaletteColours(colours);
    const Palette::State edited = s.doc.palette().state();

    ASSERT_TRUE(s.run([&] { s.doc.importPicture(picture); }));
    EXPECT_TRUE(s.doc.staged().ByIndex);
    EXPECT_EQ(s.doc.staged().Graphic.Pixels, ByIndex);
    EXPECT_EQ(s.doc.palette().state(), edited);
}

// What Extract Indexed writes is what Load Graphic takes back by index, also where the
// graphic points at twins.
TEST(IndexedImport, ExtractedPngComesBackIndexForIndex) {
    Loaded s;
    ASSERT_TRUE(s.run([&] { s.doc.importPicture(IndexedPicture(s.doc.palette(), 256)); }));
    commands::ReplaceGraphic(s.doc, s.ui);
    ASSERT_EQ(s.doc.graphics().at(0).Pixels, ByIndex);
    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    const QString png = s.path("Tessaline/Ressource/Picture/Im_ID_300.png");
    ASSERT_TRUE(QFile::exists(png));
    EXPECT_FALSE(s.exists("Tessaline/Ressource/Picture/Im_ID_300.bmp"));

    // Another graphic staged in between (of a colour the palette has), so that the import is
    // seen to replace it.
    ASSERT_TRUE(s.run([&] { s.doc.importPicture(PictureOf({{0}})); }));
    const auto raw = s.doc.palette().RawPalette();
    ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, png); }));
    EXPECT_EQ(s.doc.staged().Graphic.Pixels, ByIndex);
    EXPECT_EQ(s.doc.palette().RawPalette(), raw);
}

// Before any load every entry has flag 0, which a see-through colour would match: there is
// no section's palette yet, so the picture brings its colour.
TEST(IndexedImport, BeforeAnyLoadAPalettePictureIsTakenByColour) {
    Session s;
    QImage picture(2, 1, QImage::Format_Indexed8);
    picture.setColorTable({qRgba(200, 10, 10, 0)});
    picture.fill(0);
    ASSERT_TRUE(s.run([&] { s.doc.importPicture(picture); }));
    EXPECT_EQ(s.doc.palette().PaletteTop(), 1);
    EXPECT_EQ(s.doc.palette().DisplayPalette()[0], MakeDisplayColour(200, 10, 10));
}

// A link from the picture folder to the loaded file: that one PNG is refused, the others go.
TEST(IndexedImport, ExtractIndexedNeverReplacesTheLoadedFile) {
    Session s;
    const Bytes firmware = SectionBuilder().graphics(2, 300).palette(GreyPalette(7)).firmware(true);
    s.write("fw.bin", firmware);
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(QDir().mkpath(s.path("Tessaline/Ressource/Picture")));
    ASSERT_TRUE(QFile::link(s.path("fw.bin"), s.path("Tessaline/Ressource/Picture/Im_ID_300.png")));
    EXPECT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{{BoxKind::Error, "Cannot write \"Im_ID_300.png\": it "
                                                             "is the file being read"}}));
    EXPECT_EQ(s.read("fw.bin"), firmware);
    EXPECT_TRUE(s.exists("Tessaline/Ressource/Picture/Im_ID_301.png"));
}

TEST(IndexedImport, HugeGraphicGetsNoPngAndTheOthersAreStillWritten) {
    Session s;
    const Bytes stream = SectionBuilder()
                             .record(321, 4, 65535, 65535, Bytes{4, 1})
                             .record(7, 8, 2, 4, Bytes{0x08, 0x22})
                             .palette(GreyPalette())
                             .stream();
    s.write("huge.GUI", stream);
    ASSERT_TRUE(s.load("huge.GUI"));
    s.ui.Boxes.clear();
    EXPECT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    EXPECT_EQ(s.ui.Boxes,
              (std::vector<Box>{{BoxKind::Error, "Cannot make the PNG of graphic ID 321 (65535 x "
                                                 "65535)"}}));
    EXPECT_FALSE(s.exists("Ressource/Picture/Im_ID_321.png"));
    EXPECT_TRUE(s.exists("Ressource/Picture/Im_ID_7.png"));
}

} // namespace
} // namespace tessaline::testing
