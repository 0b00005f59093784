/*
 * Runs the import commands against a Session, which brings together a document, scratch files and
 * a scripted user interface, and checks what they leave behind. The usual path is to load a
 * firmware with a chosen palette, import a small picture and read the staged graphic;
 * ReplaceGraphic then carries that graphic into the list at the selected line. New picture colours
 * go to free palette entries, so the palette loaded first decides which indices to expect. Message
 * boxes pile up in ui.Boxes, which is why several tests clear it just before the step they
 * examine.
 */
#include "document/PictureImport.h"
#include "document/QtColour.h"
#include "document/Session.h"
#include "document/commands/Commands.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

const Box Overflow{BoxKind::Error, "Too much colors for the palette!"};
const Box SizeWarning{BoxKind::Warning,
                      "The graphics has not the same size! Do you want to continue?"};

// A DisplayColour keeps red in the low byte, so 0x0000FF is red here, while Qt's QRgb would read
// it as blue. Pixels set straight into a QImage therefore go through ToQRgb.
constexpr DisplayColour Red = 0x0000FF;
constexpr DisplayColour Green = 0x00FF00;

// Rows are padded to a multiple of four: width 5 gives a stride of 8, so two rows hold 16 index
// bytes and each row ends in 3 fill bytes of index 0.
TEST(Import, FivePixelWidePictureIsStagedWithStrideEight) {
    Session s;
    s.write("fw.bin", SectionBuilder().filled(77, 5, 2, 1).palette(OneFreeEntry()).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const QString picture =
        s.writePicture("p.png", PictureOf({{Red, Red, Green, Red, 0}, {0, 0, 0, 0, Green}}), "PNG");
    // Red is met first and takes the free entry 255; Green then finds none. Running out of entries
    // raises the Overflow box but is no failure, so run still returns true.
    ASSERT_TRUE(s.run([&] { commands::LoadGraphicFrom(s.doc, picture); }));

    const TGFX& staged = s.doc.staged().Graphic;
    const int red = s.doc.palette().IndexOf(Red);
    EXPECT_EQ(red, 255); // the one free entry of the loaded palette
    // For a grey g the squared distance to pure green is 2g² + (255 - g)², smallest at g = 85:
    // 14450 + 28900 = 43350, against 43353 for 84 and 86. Hence the 85 below.
    EXPECT_FALSE(s.doc.palette().Contains(Green));
    EXPECT_EQ(staged.Width, 5);
    EXPECT_EQ(staged.Height, 2);
    EXPECT_EQ(staged.PixelCount, 16u);
    // Green overflowed and takes the nearest opaque colour, grey 85.
    const Bytes expected{255, 255, 85, 255, 0, 0, 0, 0, 0, 0, 0, 0, 85, 0, 0, 0};
    EXPECT_EQ(staged.Pixels, expected);
    EXPECT_EQ(staged.DataLength % 4, 0u);
    EXPECT_EQ(staged.Data.size(), staged.DataLength);
    EXPECT_EQ(s.ui.Boxes, std::vector<Box>{Overflow});
    EXPECT_TRUE(s.doc.view().isEnabled(Control::ReplaceGraphic));

    const int drawsBefore = s.ui.Draws;
    commands::ReplaceGraphic(s.doc, s.ui); // same size: no question
    const TGFX& replaced = s.doc.graphics().at(0);
    // The staged picture brings size, pixels and data, but the graphic in the list keeps its own
    // ID.
    EXPECT_EQ(replaced.ID, 77u);
    EXPECT_EQ(replaced.RowFill, 3);
    EXPECT_EQ(replaced.Pixels, expected);
    EXPECT_EQ(replaced.Data, staged.Data);
    EXPECT_EQ(s.ui.Draws, drawsBefore + 1);
    EXPECT_EQ(s.ui.Boxes, std::vector<Box>{Overflow});
}

// Entries 10 to 255 repeat grey 9, so 10 on are free, but graphics use some of them: new
// colours go around those, and no graphic changes colour.
TEST(Import, NewColoursNeverOverwriteAnEntryInUse) {
    PaletteEntries palette = GreyPalette();
    // The mask clears the top byte of entry 12, which makes it transparent; the others from 10 on
    // stay opaque copies of grey 9.
    for (int i = 10; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = palette[9] & (i == 12 ? 0x00FFFFFFu : ~0u);
    Session s;
    s.write("fw.bin", SectionBuilder()
                          .filled(1, 4, 1, 9)
                          .filled(2, 4, 1, 11)
                          .filled(3, 5, 1, 13)
                          .palette(palette)
                          .firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_EQ(s.doc.palette().NextFree(), 10);
    const auto shownBefore = s.doc.palette().DisplayPalette();

    const DisplayColour blue = 0xFF0000;
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(
            s.doc, s.writePicture("p.png", PictureOf({{Red, Green, blue, 0}}), "PNG"));
    }));
    // 11 and 13 are used by graphics, 12 is transparent; the fill bytes of graphic 3 (index 0)
    // and of the picture count too, but 0 lies below.
    EXPECT_EQ(s.doc.palette().IndexOf(Red), 10);
    // After Red at 10 the search passes over 11, 12 and 13, so Green lands at 14 and blue at 15.
    // Black needs no new entry, as grey 0 already has it.
    EXPECT_EQ(s.doc.palette().IndexOf(Green), 14);
    EXPECT_EQ(s.doc.palette().IndexOf(blue), 15);
    for (int kept : {9, 11, 12, 13})
        EXPECT_EQ(s.doc.palette().DisplayPalette()[static_cast<std::size_t>(kept)],
                  shownBefore[static_cast<std::size_t>(kept)])
            << kept;
    // PaletteTop rises by one per added colour, here 9 + 3 = 12; it is not the highest index
    // written, which is 15.
    EXPECT_EQ(s.doc.palette().PaletteTop(), 12);

    // Replacing graphic 2 frees entry 11 and takes 10, 14, 15 and 0 into use; NextFree never
    // moves back, so the next colour goes to 16.
    s.doc.selectLine(1);
    commands::ReplaceGraphic(s.doc, s.ui);
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(s.doc, s.writePicture("q.png", PictureOf({{0x123456}}), "PNG"));
    }));
    EXPECT_EQ(s.doc.palette().IndexOf(0x123456), 16);
    EXPECT_EQ(s.doc.graphics().entriesInUse().test(11), false);
    EXPECT_EQ(s.doc.graphics().entriesInUse().test(15), true);
}

// A full palette: a missing colour takes the nearest opaque one, never the transparent entry
// and never entry 0 by default; with no opaque entry at all, index 0.
TEST(Import, ColourThatDidNotFitTakesTheNearestOpaqueEntry) {
    // With squared channel differences, the colour 7, 7, 8 lies 1 from the transparent grey 7, 1 +
    // 1 + 0 = 2 from grey 8 and 1 + 1 + 4 = 6 from grey 6, so 8 wins once 7 is ruled out. Red
    // gives 85 by the same sum as Green in the first test.
    const struct {
        const char* name;
        PaletteEntries palette;
        DisplayColour colour;
        std::uint8_t index;
    } cases[] = {
        {"grey 7 is transparent", GreyPalette(7), MakeDisplayColour(7, 7, 8), 8},
        {"red", GreyPalette(0), Red, 85},
        {"nothing opaque",
         [] {
             PaletteEntries all = GreyPalette();
             for (auto& entry : all)
                 entry &= 0x00FFFFFFu;
             return all;
         }(),
         Red, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin", SectionBuilder().graphics(1).palette(c.palette).firmware(true));
        ASSERT_TRUE(s.load("fw.bin"));
        s.ui.Boxes.clear();
        ASSERT_TRUE(s.run([&] {
            commands::LoadGraphicFrom(s.doc,
                                      s.writePicture("p.png", PictureOf({{c.colour, 0}}), "PNG"));
        }));
        EXPECT_EQ(s.ui.Boxes, std::vector<Box>{Overflow});
        ASSERT_EQ(s.doc.staged().Graphic.Pixels.size(), 4u);
        EXPECT_EQ(s.doc.staged().Graphic.Pixels[0], c.index);
    }
}

// The size is checked before anything else happens: palette, import picture, Edition page,
// staged graphic and enabled states all stay.
TEST(Import, PictureTooLargeForAGraphicChangesNothing) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(1).palette(OneFreeEntry()).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(s.doc, s.writePicture("p.png", PictureOf({{0}}), "PNG"));
    }));
    // These are copies, the staged graphic and picture included; references would follow the
    // document, and the comparisons at the end could not fail.
    const auto raw = s.doc.palette().RawPalette();
    const auto shown = s.doc.palette().DisplayPalette();
    const int top = s.doc.palette().PaletteTop();
    const int nextFree = s.doc.palette().NextFree();
    const TGFX staged = s.doc.staged().Graphic;
    const QImage picture = s.doc.staged().Picture;
    const int pictureShows = s.ui.ImportPictureShows;
    const auto enabled = s.ui.Enabled;
    s.ui.Boxes.clear();

    // One pixel more than 65535, the most a 16-bit size can hold. A single row is enough, as the
    // limit applies to each side.
    QImage wide(65536, 1, QImage::Format_RGB32);
    wide.fill(qRgb(200, 10, 10)); // a new colour that would fit
    EXPECT_FALSE(
        s.run([&] { commands::LoadGraphicFrom(s.doc, s.writePicture("wide.png", wide, "PNG")); }));
    EXPECT_EQ(s.ui.Boxes,
              (std::vector<Box>{{BoxKind::Error, "The picture is too large for a graphic (65536 x "
                                                 "1, at most 65535 x 65535)"}}));
    EXPECT_EQ(s.doc.palette().RawPalette(), raw);
    EXPECT_EQ(s.doc.palette().DisplayPalette(), shown);
    EXPECT_EQ(s.doc.palette().PaletteTop(), top);
    EXPECT_EQ(s.doc.palette().NextFree(), nextFree);
    EXPECT_EQ(s.doc.staged().Graphic.Pixels, staged.Pixels);
    EXPECT_EQ(s.doc.staged().Graphic.Data, staged.Data);
    EXPECT_EQ(s.doc.staged().Picture, picture);
    EXPECT_EQ(s.ui.ImportPictureShows, pictureShows);
    EXPECT_EQ(s.ui.Enabled, enabled);
}

TEST(Import, ReplaceAsksOnlyWhenTheSizesDiffer) {
    const struct {
        const char* name;
        std::uint16_t width, height;
        // Replies handed to the size warning in turn. Where a question is asked and none is
        // queued, the box counts as closed, and the replacement goes ahead just as with Yes.
        std::deque<bool> answers;
        bool asked, replaced;
    } cases[] = {
        {"same size", 2, 1, {}, false, true},
        {"other width, Yes", 3, 1, {true}, true, true},
        {"other height, closed", 2, 4, {}, true, true},
        {"other size, No", 3, 3, {false}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin", SectionBuilder()
                              .filled(5, c.width, c.height, 2)
                              .palette(GreyPalette(7))
                              .firmware(true));
        ASSERT_TRUE(s.load("fw.bin"));
        ASSERT_TRUE(s.run([&] {
            commands::LoadGraphicFrom(s.doc, s.writePicture("p.bmp", PictureOf({{0, 0}}), "BMP"));
        }));
        s.ui.WarningAnswers = c.answers;
        commands::ReplaceGraphic(s.doc, s.ui);
        EXPECT_EQ(s.ui.Boxes, c.asked ? std::vector<Box>{SizeWarning} : std::vector<Box>{});
        // Where the sizes differ, 2 x 1 can only have come from the picture, so the size tells
        // whether the graphic was replaced.
        EXPECT_EQ(s.doc.graphics().at(0).Width == 2 && s.doc.graphics().at(0).Height == 1,
                  c.replaced);
        EXPECT_EQ(s.doc.graphics().at(0).ID, 5u);
    }
}

// The state takes three steps: a good load, an import that stages a graphic, then a load that
// stops for want of graphics. That last load leaves no line selected but keeps the earlier
// graphics, so at(0) still reads one of them.
TEST(Import, ReplaceWithoutASelectedLineDoesNothing) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(s.doc, s.writePicture("p.bmp", PictureOf({{0}}), "BMP"));
    }));
    s.write("nogfx.bin", SectionBuilder().palette(GreyPalette(7)).firmware(true));
    s.load("nogfx.bin");
    s.ui.Boxes.clear();
    const TTGFX before(s.doc.graphics().all().begin(), s.doc.graphics().all().end());
    EXPECT_TRUE(s.doc.view().isEnabled(Control::ReplaceGraphic)) << "follows only its own rule";
    commands::ReplaceGraphic(s.doc, s.ui);
    EXPECT_TRUE(s.ui.Boxes.empty());
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, before[0].Pixels);
    EXPECT_EQ(s.doc.graphics().at(0).Width, before[0].Width);
}

// Without a loaded palette, entries are filled from 0. Only Red is added, since black already has
// a match in the unfilled palette, so PaletteTop goes from 0 to 1.
TEST(Import, BeforeAnyLoadColoursFillTheFirstEntriesAndReplaceStaysOff) {
    Session s;
    s.ui.PictureChoices = {s.writePicture("p.bmp", PictureOf({{Red, 0, Red}, {0, 0, 0}}), "BMP")};
    ASSERT_TRUE(s.run([&] { commands::LoadGraphic(s.doc, s.ui); }));
    EXPECT_EQ(s.doc.palette().DisplayPalette()[0], Red);
    EXPECT_EQ(s.doc.palette().PaletteTop(), 1);
    EXPECT_FALSE(s.doc.view().isEnabled(Control::ReplaceGraphic));
    EXPECT_EQ(s.doc.staged().Picture.size(), QSize(3, 2));
}

// A colour the scan has met can lose its only entry to a colour added after it: met again, it
// is added again, in its place in the scan order.
TEST(Import, AColourWhoseEntryANewColourTookIsAddedAgain) {
    PaletteEntries entries{};
    // The low bytes run 0, 40, 80, 120 and then stay at 120, so entries 4 to 255 repeat entry 3
    // and count as free.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = 0xFF808000u | static_cast<std::uint32_t>(std::min<std::size_t>(i, 3) * 40);
    Palette palette;
    palette.LoadPalette(entries);
    ASSERT_EQ(palette.NextFree(), 4);
    constexpr DisplayColour Edited = 0x563412;
    // Setting a colour this way does not move NextFree: entry 4 now holds Edited and is still the
    // next one to be given away.
    palette.SetColour(4, Edited);
    ASSERT_EQ(palette.IndexOf(Edited), 4);

    QImage picture(5, 2, QImage::Format_RGB32);
    const DisplayColour rows[2][5] = {{Edited, Red, Edited, Edited, Green},
                                      {Edited, Green, Red, Edited, Red}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, ToQRgb(rows[y][x]));
    // The scan runs along each row. Edited is found at 4; Red is new and overwrites 4; the next
    // Edited is missing and goes to 5; Green goes to 6. The second row finds all three, so
    // NextFree ends at 7. A scan that merely remembered which colours it had met would leave
    // Edited out.
    ASSERT_TRUE(AddPictureColours(picture, palette, {}));

    const auto& shown = palette.DisplayPalette();
    EXPECT_EQ(std::vector<DisplayColour>(shown.begin() + 4, shown.begin() + 7),
              (std::vector<DisplayColour>{Red, Edited, Green}));
    EXPECT_EQ(palette.NextFree(), 7);
}

// OneFreeEntry leaves index 255 open, so loading gives a top of 254 and a next free entry of 255.
// One added colour moves them to 255 and 256, where 256 means full; the box appears only when a
// further colour is wanted.
TEST(Import, PaletteFillsToExactly256AndOverflowsOnTheNextColour) {
    const struct {
        const char* name;
        std::vector<DisplayColour> colours;
        int top, nextFree;
        bool overflow;
    } cases[] = {
        {"known colours only", {0x000000, 0x101010}, 254, 255, false},
        {"one new colour fills it", {Red, 0x050505}, 255, 256, false},
        {"two new colours", {Red, Green}, 255, 256, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin", SectionBuilder().graphics(1).palette(OneFreeEntry()).firmware(true));
        ASSERT_TRUE(s.load("fw.bin"));
        ASSERT_TRUE(s.run([&] {
            commands::LoadGraphicFrom(s.doc,
                                      s.writePicture("p.png", PictureOf({c.colours}), "PNG"));
        }));
        EXPECT_EQ(s.doc.palette().PaletteTop(), c.top);
        EXPECT_EQ(s.doc.palette().NextFree(), c.nextFree);
        EXPECT_EQ(s.ui.Boxes, c.overflow ? std::vector<Box>{Overflow} : std::vector<Box>{});
    }
}

TEST(Import, GetFromDirectoryReadsEveryLowerCaseBitmapOnce) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(1).palette(OneFreeEntry()).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(s.doc, s.writePicture("p.png", PictureOf({{Red}}), "PNG"));
    }));
    // The palette must be full before the folder is read: then each picture with a new colour
    // raises one Overflow box, and the boxes count those pictures.
    ASSERT_EQ(s.doc.palette().NextFree(), 256);
    s.ui.Boxes.clear();

    // Three bitmaps with new colours, each reported once; the rest is skipped.
    s.writePicture("pics/a.bmp", PictureOf({{0x010203, 0x040506}}), "BMP");
    s.writePicture("pics/b.bmp", PictureOf({{0x070809}}), "BMP");
    s.writePicture("pics/.hidden.bmp", PictureOf({{0x0A0B0C}}), "BMP");
    // Differs from a.bmp in case alone, so the test needs a file system that tells the two apart;
    // elsewhere this write would replace a.bmp.
    s.writePicture("pics/A.BMP", PictureOf({{0x0D0E0F}}), "BMP");
    s.writePicture("pics/c.png", PictureOf({{0x111213}}), "PNG");
    s.writePicture("pics/known.bmp", PictureOf({{Red}}), "BMP");
    // A folder with a bitmap's name must be passed over, since an unreadable picture would stop
    // the command and make run return false.
    QDir().mkpath(s.path("pics/folder.bmp"));
    // No such file exists; the choice serves only to name the folder.
    s.ui.PictureChoices = {s.path("pics/anything")};
    ASSERT_TRUE(s.run([&] { commands::GetFromDirectory(s.doc, s.ui); }));

    EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{Overflow, Overflow, Overflow}));
    EXPECT_EQ(s.doc.paths().WorkFolder, s.path("")) << "a file was loaded before";
    EXPECT_EQ(s.doc.paths().ToolFolder, "Tessaline/");
}

TEST(Import, GetFromDirectoryBeforeAnyLoadTakesTheFolderAndDropsTwoLevels) {
    Session s;
    s.writePicture("pics/a.bmp", PictureOf({{Red, Green}}), "BMP");
    s.writePicture("pics/b.bmp", PictureOf({{Green, 0x123456}}), "BMP");
    s.ui.PictureChoices = {s.path("pics/a.bmp")};
    ASSERT_TRUE(s.run([&] { commands::GetFromDirectory(s.doc, s.ui); }));
    EXPECT_EQ(s.doc.paths().WorkFolder, s.path("pics/"));
    EXPECT_EQ(s.doc.paths().ToolFolder, "");
    EXPECT_EQ(s.doc.paths().ResourceFolder, "");
    // Green is in both pictures, so there are three distinct colours, in whichever order the files
    // are read.
    EXPECT_EQ(s.doc.palette().PaletteTop(), 3);
    EXPECT_EQ(s.doc.staged().Graphic.PixelCount, 0u) << "nothing is staged";

    // Once emptied, the levels stay empty, whatever is loaded next.
    s.write("fw.bin", SectionBuilder().graphics(1).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    EXPECT_EQ(s.doc.paths().ToolFolder, "");
    EXPECT_EQ(s.doc.paths().paletteOutputFolder(), s.path("Pallete/"));
}

TEST(Import, UnreadablePictureStopsGetFromDirectoryWithTheReadersReason) {
    Session s;
    s.write("pics/bad.bmp", Bytes{'n', 'o', 'p', 'e'});
    s.ui.PictureChoices = {s.path("pics/bad.bmp")};
    EXPECT_FALSE(s.run([&] { commands::GetFromDirectory(s.doc, s.ui); }));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_TRUE(s.ui.Boxes[0].Text.contains("bad.bmp")) << s.ui.Boxes[0].Text.toStdString();
}

} // namespace
} // namespace tessaline::testing
