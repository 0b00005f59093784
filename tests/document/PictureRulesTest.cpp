// Pictures taken by colour: see-through pixels take the see-through entry, and a picture that
// replaces a graphic of its size keeps the index of every pixel that still shows what the
// graphic shows, whatever an outside editor did to its colour table.

#include "document/Bitmaps.h"
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "image/ColourConversion.h"

#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

constexpr DisplayColour Red = MakeDisplayColour(255, 0, 0);
constexpr DisplayColour Blue = MakeDisplayColour(0, 0, 255);

// Greys with two twins (entry 9 shows entry 8's colour) and two flag-0 entries, 2 and 5, of
// which 5 is the see-through entry; entries 20 to 255 repeat entry 19 and are free. Graphic 1
// is 4 x 2: 9 2 5 3 / 8 9 4 2; graphic 2 is 3 x 1 of index 6.
PaletteEntries RulesPalette() {
    PaletteEntries palette = GreyPalette();
    palette[2] = Grey(2, 0);
    palette[5] = Grey(5, 0);
    palette[9] = palette[8];
    for (std::size_t i = 20; i < palette.size(); ++i)
        palette[i] = palette[19];
    return palette;
}
const Bytes GraphicPixels{9, 2, 5, 3, 8, 9, 4, 2};

struct Loaded : Session {
    explicit Loaded(const PaletteEntries& palette = RulesPalette()) {
        write("fw.bin", SectionBuilder()
                            .pixels(1, 4, 2, GraphicPixels)
                            .filled(2, 3, 1, 6)
                            .palette(palette)
                            .firmware(true));
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
    }
    DisplayColour shown(int entry) const {
        return doc.palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
    // Graphic 1 as Graphics "Extract" writes it: every pixel opaque in its entry's colour.
    QImage exported() const {
        return MakeGraphicBitmap(doc.graphics().at(0), doc.palette().DisplayPalette());
    }
};

// An outside editor's palette PNG in RGB mode: the flag-0 entries see-through, alpha 0.
QImage WithAlpha(const QImage& bitmap, const Bytes& indices, const Palette& palette) {
    QImage picture = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < picture.width() * picture.height(); ++i)
        if (IsTransparentEntry(palette.RawPalette()[indices[static_cast<std::size_t>(i)]]))
            picture.setPixel(i % picture.width(), i / picture.width(), qRgba(0, 0, 0, 0));
    return picture;
}

TEST(PictureRules, SeeThroughPixelsTakeTheSeeThroughEntryAndBringNoColour) {
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(1, 2, 3, 0));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 255));
    picture.setPixel(2, 0, qRgba(200, 100, 50, 127)); // below half: see-through
    picture.setPixel(3, 0, qRgba(200, 100, 60, 128)); // half or more: opaque
    const struct {
        const char* what;
        PaletteEntries palette;
        QImage picture;
        Bytes pixels;
        int added;
    } cases[] = {
        {"see-through entry 5", RulesPalette(), picture, {5, 20, 5, 21}, 2},
        {"no flag-0 entry: by colour as before",
         [] {
             PaletteEntries p = RulesPalette();
             p[2] = p[5] = Grey(30);
             return p;
         }(),
         picture,
         {20, 21, 22, 23},
         4},
        {"no alpha channel: every pixel opaque",
         RulesPalette(),
         picture.convertToFormat(QImage::Format_RGB32),
         {20, 21, 22, 23},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.palette);
        ASSERT_TRUE(s.run([&] { s.doc.importPicture(c.picture); }));
        EXPECT_EQ(s.doc.staged().Graphic.Pixels, c.pixels);
        EXPECT_EQ(s.doc.palette().AddedSinceLoad().count(), static_cast<std::size_t>(c.added));
        EXPECT_TRUE(s.ui.Boxes.empty());
    }

    // "&Get from Directory" grows the palette the same way from each of its bitmaps.
    Loaded s;
    ASSERT_TRUE(s.run([&] { s.doc.addColoursOf(picture); }));
    EXPECT_EQ(s.doc.palette().AddedSinceLoad().count(), 2u);
    EXPECT_FALSE(s.doc.palette().Contains(MakeDisplayColour(1, 2, 3)));
}

TEST(PictureRules, UnchangedPixelsKeepTheIndexOfTheGraphicTheyReplace) {
    Loaded probe;
    const Palette& palette = probe.doc.palette();
    QImage oneChanged = probe.exported();
    oneChanged.setPixel(3, 0, ToQRgb(Red)); // entry 3's pixel: a colour to add
    // GIMP in RGB mode: the see-through pixels come as (0, 0, 0, 0), the others opaque.
    const QImage seeThrough = WithAlpha(probe.exported(), GraphicPixels, palette);
    const struct {
        const char* what;
        QImage picture;
        Bytes pixels;
    } cases[] = {
        // By colour alone, 9 would become 8 and the flag-0 entry 2 would stay 2 only because
        // it comes first.
        {"the exported bitmap", probe.exported(), GraphicPixels},
        {"one pixel changed", oneChanged, {9, 2, 5, 20, 8, 9, 4, 2}},
        {"see-through pixels on both flag-0 entries", seeThrough, GraphicPixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s;
        const auto report = s.doc.putPictureInPlace(0, c.picture, false);
        ASSERT_TRUE(report);
        EXPECT_EQ(s.doc.graphics().at(0).Pixels, c.pixels);
        EXPECT_EQ(s.doc.graphics().at(0).ID, 1u);

        // Load Graphic and Replace give the same bytes.
        Loaded w;
        ASSERT_TRUE(w.run([&] { w.doc.importPicture(c.picture); }));
        ASSERT_TRUE(commands::ReplaceGraphicAt(w.doc, w.ui, 0));
        EXPECT_EQ(w.doc.graphics().at(0).Pixels, c.pixels);
        EXPECT_EQ(w.doc.palette().state(), s.doc.palette().state());
    }

    // A picture of another size keeps the rules by colour: the twin goes to its first entry.
    Loaded s;
    const QImage wider = probe.exported().copy(0, 0, 5, 2);
    ASSERT_TRUE(s.doc.putPictureInPlace(0, wider, false));
    EXPECT_EQ(s.doc.graphics().at(0).Pixels[0], 8);
}

// The palette changed since the load (a palette file, the colour dialog): a pixel that shows
// its entry's colour as loaded still keeps that entry, and the colour Load Graphic added for it
// goes back when Replace no longer needs it.
TEST(PictureRules, ReplaceGivesBackTheColoursItNoLongerNeeds) {
    Loaded s;
    const QImage asLoaded = s.exported();
    s.doc.setColour(3, Blue);
    s.doc.setColour(4, Blue);
    const Palette::State before = s.doc.palette().state();
    ASSERT_EQ(before.NextFree, 20);
    QImage picture = asLoaded;
    picture.setPixel(1, 1, ToQRgb(Red)); // where graphic 1 shows entry 9

    ASSERT_TRUE(
        s.run([&] { commands::LoadGraphicFrom(s.doc, s.writePicture("p.png", picture, "PNG")); }));
    // Grey 3 and grey 4 are no palette colour any more: added, with red.
    ASSERT_EQ(s.doc.palette().AddedSinceLoad().count(), 3u);
    ASSERT_EQ(s.doc.palette().NextFree(), 23);
    const int steps = s.doc.undoStack().count();
    s.ui.Statuses.clear();

    ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 0));

    EXPECT_EQ(s.doc.graphics().at(0).Pixels, (Bytes{9, 2, 5, 3, 8, 21, 4, 2}));
    // Red sits at 21, after grey 3 at 20: 20 is given back, grey 4 at 22 too, and next-free
    // comes back to 22 only, past the last entry still handed out.
    EXPECT_EQ(s.doc.palette().AddedSinceLoad(), EntryMask().set(21));
    EXPECT_EQ(s.doc.palette().NextFree(), 22);
    for (const std::size_t entry : {20u, 22u}) {
        EXPECT_EQ(s.doc.palette().RawPalette()[entry], before.Raw[entry]);
        EXPECT_EQ(s.doc.palette().DisplayPalette()[entry], before.Display[entry]);
    }
    EXPECT_EQ(s.doc.palette().PaletteTop(), before.Top + 1);
    EXPECT_EQ(s.ui.Statuses, std::vector<QString>{"Replaced graphic 001 (ID 00000001): now 4 x 2; "
                                                  "2 added colours given back"});

    EXPECT_EQ(s.doc.undoStack().count(), steps + 1) << "one step with the give-back";
    s.doc.undoStack().undo();
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, GraphicPixels);
    EXPECT_EQ(s.doc.palette().AddedSinceLoad().count(), 3u);

    // The same picture on graphic 2, of another size: its colours come back where the give-back
    // left room, and the graphic shows them.
    s.doc.undoStack().redo();
    ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 1));
    const TGFX& other = s.doc.graphics().at(1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.shown(other.Pixels[static_cast<std::size_t>(i)]),
                  FromQRgb(picture.pixel(i % 4, i / 4)))
            << i;
}

// "&Get from Directory" shows its last bitmap as the import picture, but Replace still puts
// the picture "Load Graphic" staged.
TEST(PictureRules, ReplacePutsThePictureLoadGraphicStaged) {
    Loaded s;
    QImage picture = s.exported();
    picture.setPixel(0, 0, ToQRgb(Red));
    ASSERT_TRUE(s.run([&] { s.doc.importPicture(picture); }));
    const QString other = s.writePicture("folder/other.bmp",
                                         PictureOf(ColourRows(2, {Blue, Blue, Blue, Blue})), "BMP");
    ASSERT_TRUE(s.run([&] { commands::GetFromDirectoryOf(s.doc, other); }));
    ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 0));
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, (Bytes{20, 2, 5, 3, 8, 9, 4, 2}));
}

TEST(PictureRules, LoadGraphicSaysHowItTookThePicture) {
    Loaded s;
    QImage picture = s.exported();
    picture.setPixel(0, 0, ToQRgb(Red));
    picture.setPixel(1, 0, ToQRgb(Blue));
    const QString colours = s.writePicture("colours.png", picture, "PNG");
    const QString indexed =
        s.write("Im_ID_1.png", MakeGraphicPng(s.doc.graphics().at(0), s.doc.palette()));

    s.ui.PictureChoices = {colours, indexed};
    ASSERT_TRUE(s.run([&] { commands::LoadGraphic(s.doc, s.ui); }));
    ASSERT_TRUE(s.run([&] { commands::LoadGraphic(s.doc, s.ui); }));
    s.doc.setExistingColoursOnly(true);
    s.ui.PictureChoices = {colours};
    ASSERT_TRUE(s.run([&] { commands::LoadGraphic(s.doc, s.ui); }));

    EXPECT_EQ(s.ui.Statuses, (std::vector<QString>{"colours.png: by colour, 2 colours added",
                                                   "Im_ID_1.png: by index",
                                                   "colours.png: by colour, no colour added, 2 "
                                                   "approximated"}));
    // Only existing opaque entries: red and blue take the nearest greys, never the flag-0 ones.
    const Bytes& staged = s.doc.staged().Graphic.Pixels;
    EXPECT_FALSE(IsTransparentEntry(s.doc.palette().RawPalette()[staged[0]]));
    EXPECT_FALSE(IsTransparentEntry(s.doc.palette().RawPalette()[staged[1]]));
    EXPECT_EQ(s.doc.palette().AddedSinceLoad().count(), 2u) << "from the first picture only";
}

} // namespace
} // namespace tessaline::testing
