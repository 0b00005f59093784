#include "document/QtColour.h"
#include "document/SectionFixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

const Box Overflow{BoxKind::Error, "Too much colors for the palette!"};
const Box SizeWarning{BoxKind::Warning,
                      "The graphics has not the same size! Do you want to continue?"};

constexpr DisplayColour Red = 0x0000FF;
constexpr DisplayColour Green = 0x00FF00;

TEST(Import, FivePixelWidePictureIsStagedWithStrideEight) {
    Session s;
    s.write("fw.bin", MakeFirmware(MakeStream({{{77, 5, 2, 1}}}), true));
    ASSERT_TRUE(s.load("fw.bin"));
    const QString picture =
        s.writePicture("p.png", PictureOf({{Red, Red, Green, Red, 0}, {0, 0, 0, 0, Green}}), "PNG");
    ASSERT_TRUE(s.run([&] { s.doc.LoadGraphicFrom(picture); }));

    const TGFX& staged = s.doc.ImportedGraphic;
    const int red = s.doc.palette().IndexOf(Red);
    const int green = s.doc.palette().IndexOf(Green);
    EXPECT_EQ(red, 255); // the one free entry of the loaded palette
    EXPECT_EQ(staged.Width, 5);
    EXPECT_EQ(staged.Height, 2);
    EXPECT_EQ(staged.PixelCount, 16u);
    const Bytes expected{255, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(green, 0) << "green overflowed and maps to index 0";
    EXPECT_EQ(staged.Pixels, expected);
    EXPECT_EQ(staged.DataLength % 4, 0u);
    EXPECT_EQ(staged.Data.size(), staged.DataLength);
    EXPECT_EQ(s.ui.Boxes, std::vector<Box>{Overflow});
    EXPECT_TRUE(s.doc.IsEnabled(Command::cmdGFXReplace));

    const int drawsBefore = s.ui.Draws;
    s.doc.cmdGFXReplaceClick(); // same size: no question
    const TGFX& replaced = s.doc.Graphics[0];
    EXPECT_EQ(replaced.ID, 77u);
    EXPECT_EQ(replaced.RowFill, 3);
    EXPECT_EQ(replaced.Pixels, expected);
    EXPECT_EQ(replaced.Data, staged.Data);
    EXPECT_EQ(s.ui.Draws, drawsBefore + 1);
    EXPECT_EQ(s.ui.Boxes, std::vector<Box>{Overflow});
}

TEST(Import, ReplaceAsksOnlyWhenTheSizesDiffer) {
    const struct {
        const char* name;
        std::uint16_t width, height;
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
        s.write("fw.bin", MakeFirmware(MakeStream({{{5, c.width, c.height, 2}}}), true));
        ASSERT_TRUE(s.load("fw.bin"));
        ASSERT_TRUE(s.run([&] {
            s.doc.LoadGraphicFrom(s.writePicture("p.bmp", PictureOf({{0, 0}}), "BMP"));
        }));
        s.ui.WarningAnswers = c.answers;
        s.doc.cmdGFXReplaceClick();
        EXPECT_EQ(s.ui.Boxes, c.asked ? std::vector<Box>{SizeWarning} : std::vector<Box>{});
        EXPECT_EQ(s.doc.Graphics[0].Width == 2 && s.doc.Graphics[0].Height == 1, c.replaced);
        EXPECT_EQ(s.doc.Graphics[0].ID, 5u);
    }
}

TEST(Import, ReplaceWithoutASelectedLineDoesNothing) {
    Session s;
    s.write("fw.bin", MakeFirmware(MakeStream({NumberedGraphics(2)}), true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(
        s.run([&] { s.doc.LoadGraphicFrom(s.writePicture("p.bmp", PictureOf({{0}}), "BMP")); }));
    s.write("nogfx.bin", MakeFirmware(MakeStream({{}}), true));
    s.load("nogfx.bin");
    s.ui.Boxes.clear();
    const TTGFX before = s.doc.Graphics;
    EXPECT_TRUE(s.doc.IsEnabled(Command::cmdGFXReplace)) << "follows only its own rule";
    s.doc.cmdGFXReplaceClick();
    EXPECT_TRUE(s.ui.Boxes.empty());
    EXPECT_EQ(s.doc.Graphics[0].Pixels, before[0].Pixels);
    EXPECT_EQ(s.doc.Graphics[0].Width, before[0].Width);
}

TEST(Import, BeforeAnyLoadColoursFillTheFirstEntriesAndReplaceStaysOff) {
    Session s;
    s.ui.PictureChoices = {s.writePicture("p.bmp", PictureOf({{Red, 0, Red}, {0, 0, 0}}), "BMP")};
    ASSERT_TRUE(s.run([&] { s.doc.cmdLoadGFXClick(); }));
    EXPECT_EQ(s.doc.palette().DisplayPalette()[0], Red);
    EXPECT_EQ(s.doc.palette().PaletteTop(), 1);
    EXPECT_FALSE(s.doc.IsEnabled(Command::cmdGFXReplace));
    EXPECT_EQ(s.doc.ImportPicture.size(), QSize(3, 2));
}

TEST(Import, PaletteFillsToExactly256AndOverflowsOnTheNextColour) {
    const struct {
        const char* name;
        std::vector<DisplayColour> colours;
        int top;
        bool overflow;
    } cases[] = {
        {"known colours only", {0x000000, 0x101010}, 255, false},
        {"one new colour fills it", {Red, 0x050505}, 256, false},
        {"two new colours", {Red, Green}, 256, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin", MakeFirmware(MakeStream({NumberedGraphics(1)}), true));
        ASSERT_TRUE(s.load("fw.bin"));
        ASSERT_TRUE(s.run([&] {
            s.doc.LoadGraphicFrom(s.writePicture("p.png", PictureOf({c.colours}), "PNG"));
        }));
        EXPECT_EQ(s.doc.palette().PaletteTop(), c.top);
        EXPECT_EQ(s.ui.Boxes, c.overflow ? std::vector<Box>{Overflow} : std::vector<Box>{});
    }
}

TEST(Import, GetFromDirectoryReadsEveryLowerCaseBitmapOnce) {
    Session s;
    s.write("fw.bin", MakeFirmware(MakeStream({NumberedGraphics(1)}), true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(
        s.run([&] { s.doc.LoadGraphicFrom(s.writePicture("p.png", PictureOf({{Red}}), "PNG")); }));
    ASSERT_EQ(s.doc.palette().PaletteTop(), 256);
    s.ui.Boxes.clear();

    // Three bitmaps with new colours, each reported once; the rest is skipped.
    s.writePicture("pics/a.bmp", PictureOf({{0x010203, 0x040506}}), "BMP");
    s.writePicture("pics/b.bmp", PictureOf({{0x070809}}), "BMP");
    s.writePicture("pics/.hidden.bmp", PictureOf({{0x0A0B0C}}), "BMP");
    s.writePicture("pics/A.BMP", PictureOf({{0x0D0E0F}}), "BMP");
    s.writePicture("pics/c.png", PictureOf({{0x111213}}), "PNG");
    s.writePicture("pics/known.bmp", PictureOf({{Red}}), "BMP");
    QDir().mkpath(s.path("pics/folder.bmp"));
    s.ui.PictureChoices = {s.path("pics/anything")};
    ASSERT_TRUE(s.run([&] { s.doc.GetfromDirectory1Click(); }));

    EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{Overflow, Overflow, Overflow}));
    EXPECT_EQ(s.doc.WorkFolder, s.path("")) << "a file was loaded before";
    EXPECT_EQ(s.doc.ToolFolder, "Tessaline/");
}

TEST(Import, GetFromDirectoryBeforeAnyLoadTakesTheFolderAndDropsTwoLevels) {
    Session s;
    s.writePicture("pics/a.bmp", PictureOf({{Red, Green}}), "BMP");
    s.writePicture("pics/b.bmp", PictureOf({{Green, 0x123456}}), "BMP");
    s.ui.PictureChoices = {s.path("pics/a.bmp")};
    ASSERT_TRUE(s.run([&] { s.doc.GetfromDirectory1Click(); }));
    EXPECT_EQ(s.doc.WorkFolder, s.path("pics/"));
    EXPECT_EQ(s.doc.ToolFolder, "");
    EXPECT_EQ(s.doc.ResourceFolder, "");
    EXPECT_EQ(s.doc.palette().PaletteTop(), 3);
    EXPECT_EQ(s.doc.ImportedGraphic.PixelCount, 0u) << "nothing is staged";

    // Once emptied, the levels stay empty, whatever is loaded next.
    s.write("fw.bin", MakeFirmware(MakeStream({NumberedGraphics(1)}), true));
    ASSERT_TRUE(s.load("fw.bin"));
    EXPECT_EQ(s.doc.ToolFolder, "");
    EXPECT_EQ(s.doc.PaletteOutputFolder(), s.path("Pallete/"));
}

TEST(Import, UnreadablePictureStopsGetFromDirectoryWithTheReadersReason) {
    Session s;
    s.write("pics/bad.bmp", Bytes{'n', 'o', 'p', 'e'});
    s.ui.PictureChoices = {s.path("pics/bad.bmp")};
    EXPECT_FALSE(s.run([&] { s.doc.GetfromDirectory1Click(); }));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_TRUE(s.ui.Boxes[0].Text.contains("bad.bmp")) << s.ui.Boxes[0].Text.toStdString();
}

} // namespace
} // namespace tessaline::testing
